<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AutoSaveThread</name>
    <message>
        <source>An error occured while saving the campaign : %1</source>
        <translation>An error occurred while saving the campaign : %1</translation>
    </message>
</context>
<context>
    <name>CampaignCreation</name>
    <message>
        <source>An error has occured while creating the database : %1</source>
        <translation>An error has occurred while creating the database : %1</translation>
    </message>
</context>
<context>
    <name>CampaignModel</name>
    <message>
        <source>Facture</source>
        <translation>Invoice</translation>
    </message>
</context>
<context>
    <name>DeliveryPageActions</name>
    <message>
        <source>&amp;Add Delivery2</source>
        <translation>&amp;Add Second-Series Delivery</translation>
    </message>
    <message>
        <source>Enter the paid state for Delivery2 # %1 :</source>
        <translation>Enter the paid state for second-series delivery # %1 :</translation>
    </message>
</context>
<context>
    <name>DialogCheckProduct</name>
    <message>
        <source>Désignation</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Qté</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Qté &lt; stock de sécurité</source>
        <translation>Products at or Below Their Security Stock</translation>
    </message>
</context>
<context>
    <name>frmStats</name>
    <message>
        <source>Number of Vendors Categories : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Number of Vendor Categories : &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>ImportCheck</name>
    <message>
        <source>Error : &apos;%1&apos; is not recognisez as a valid Sex (row %2). Valid strings are :

%3
%4</source>
        <translation>Error : &apos;%1&apos; is not recognized as a valid Sex (row %2). Valid strings are :

%3
%4</translation>
    </message>
</context>
<context>
    <name>InfosPage</name>
    <message>
        <source>Campaign Infos</source>
        <translation>Campaign Info</translation>
    </message>
    <message>
        <source>Please fill all fields. If you want to use KELVOR Web Interface (PXN), you need to select the MySQL Database option.</source>
        <translation>Please fill all fields. The new campaign is kept in a local database. The KELVOR Web Interface (PXN) works only with a campaign kept in a MySQL database, which opens with File &gt; Open Campaign &gt; From a MySQL Database.</translation>
    </message>
</context>
<context>
    <name>KELVORObjectInfos</name>
    <message>
        <source>Delivery2 # %1</source>
        <translation>Second-Series Delivery # %1</translation>
    </message>
    <message>
        <source>Order2 # %1</source>
        <translation>Second-Series Order # %1</translation>
    </message>
</context>
<context>
    <name>KELVORObjectModifier</name>
    <message>
        <source>Std. Selling. Qty :</source>
        <translation>Std. Selling Qty :</translation>
    </message>
    <message>
        <source>A PLU named &apos;%1&apos; which contains one &apos;%2&apos; (current Product) has a price different than the current reccomended price for this Product. Do you want to modify the price of this PLU to match this Product&apos;s recommended price ?

Product&apos;s Rec. Price : %3
PLU&apos;s Price Sold : %4</source>
        <translation>A PLU named &apos;%1&apos; which contains one &apos;%2&apos; (current Product) has a price different than the current recommended price for this Product. Do you want to modify the price of this PLU to match this Product&apos;s recommended price ?

Product&apos;s Rec. Price : %3
PLU&apos;s Price Sold : %4</translation>
    </message>
    <message>
        <source>Additional Infos :</source>
        <translation>Additional Info :</translation>
    </message>
    <message>
        <source>C&amp;ontact Infos</source>
        <translation>C&amp;ontact Info</translation>
    </message>
    <message>
        <source>If this option is enabled, a new PLU with the same name specified here and containg this product (QTY = 1) will be created and added to the campaign.</source>
        <translation>If this option is enabled, a new PLU with the same name specified here and containing this product (QTY = 1) will be created and added to the campaign.</translation>
    </message>
    <message>
        <source>Lo&amp;gin Infos</source>
        <translation>Lo&amp;gin Info</translation>
    </message>
    <message>
        <source>Please enter a valid Standart Delivery Quantity.</source>
        <translation>Please enter a valid Standard Delivery Quantity.</translation>
    </message>
    <message>
        <source>Please enter a valid Standart Selling Quantity.</source>
        <translation>Please enter a valid Standard Selling Quantity.</translation>
    </message>
</context>
<context>
    <name>NewUser</name>
    <message>
        <source>Please fill all fields. Note that you can add more users later by going into the Campaign &gt; Properties menu in KELVOR&apos;s main window.</source>
        <translation>Please fill all fields. Note that you can add more users later with Campaign &gt; Users in KELVOR++&apos;s main window.</translation>
    </message>
</context>
<context>
    <name>ObjectTypes</name>
    <message>
        <source>Are you sure you really want to delete the Delivery2 # &apos;%1&apos; ?</source>
        <translation>Are you sure you really want to delete the second-series delivery # &apos;%1&apos; ?</translation>
    </message>
    <message>
        <source>Are you sure you really want to delete the order2 # &apos;%1&apos; ?</source>
        <translation>Are you sure you really want to delete the second-series order # &apos;%1&apos; ?</translation>
    </message>
    <message>
        <source>Delete Delivery2</source>
        <translation>Delete Second-Series Delivery</translation>
    </message>
    <message>
        <source>Delete Order2</source>
        <translation>Delete Second-Series Order</translation>
    </message>
    <message>
        <source>Deliveries2</source>
        <translation>Deliveries (2nd Series)</translation>
    </message>
    <message>
        <source>Error - Unable to delete Delivery2.</source>
        <translation>Error - Unable to delete second-series delivery.</translation>
    </message>
    <message>
        <source>Error - Unable to delete order2.</source>
        <translation>Error - Unable to delete second-series order.</translation>
    </message>
    <message>
        <source>Orders2</source>
        <translation>Orders (2nd Series)</translation>
    </message>
</context>
<context>
    <name>OptionPages</name>
    <message>
        <source>These are the settings applied to the PLUs created when the &lt;i&gt;Add PLU&lt;/i&gt; option is checked in the &lt;i&gt;New Product&lt;/i&gt; dialog.</source>
        <translation>These are the settings applied to the PLUs created when the &lt;i&gt;Create New PLU&lt;/i&gt; option is checked in the &lt;i&gt;New Product&lt;/i&gt; dialog.</translation>
    </message>
</context>
<context>
    <name>Order2PageActions</name>
    <message>
        <source>&amp;Add Order2</source>
        <translation>&amp;Add Second-Series Order</translation>
    </message>
    <message>
        <source>Orders2 for  %1</source>
        <translation>Second-series orders for %1</translation>
    </message>
</context>
<context>
    <name>OrderCatalogue</name>
    <message>
        <source>&amp;Infos</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Qte &lt; stock securite</source>
        <translation>Low Stock</translation>
    </message>
</context>
<context>
    <name>OrderGeneralBox</name>
    <message>
        <source>D&amp;elivery Adress</source>
        <translation>D&amp;elivery Address</translation>
    </message>
    <message>
        <source>Facture N°:</source>
        <translation>Invoice No.:</translation>
    </message>
    <message>
        <source>General Informations</source>
        <translation>General Information</translation>
    </message>
</context>
<context>
    <name>OrderLines</name>
    <message>
        <source>Discount Informations</source>
        <translation>Discount Information</translation>
    </message>
    <message>
        <source>Error : Le produit est déja existe.</source>
        <translation>Error : This product is already in the order.</translation>
    </message>
</context>
<context>
    <name>OrderPageActions</name>
    <message>
        <source>Bon de Livraison</source>
        <translation>Delivery Note</translation>
    </message>
    <message>
        <source>Facture</source>
        <translation>Invoice</translation>
    </message>
</context>
<context>
    <name>OrgPage</name>
    <message>
        <source>Organization Infos</source>
        <translation>Organization Info</translation>
    </message>
    <message>
        <source>Please enter your organization details. These informations will appear on the reports.</source>
        <translation>Please enter your organization details. This information will appear on the reports.</translation>
    </message>
</context>
<context>
    <name>POSCheckoutScreen</name>
    <message>
        <source>An additionnal %1 should be entered.</source>
        <translation>An additional %1 should be entered.</translation>
    </message>
</context>
<context>
    <name>PXNServerPage</name>
    <message>
        <source>FTP Connexion Information</source>
        <translation>FTP Connection Information</translation>
    </message>
    <message>
        <source>MySQL Server Adress :</source>
        <translation>MySQL Server Address :</translation>
    </message>
    <message>
        <source>Please enter the required information about the FTP connexion. PXN will be install in the folder you specified in the &apos;Server Path&apos; field.</source>
        <translation>Please enter the required information about the FTP connection. PXN will be installed in the folder you specified in the &apos;Server Path&apos; field.</translation>
    </message>
    <message>
        <source>Website Adress :</source>
        <translation>Website Address :</translation>
    </message>
</context>
<context>
    <name>PaymentWidget</name>
    <message>
        <source>Additional Infos :</source>
        <translation>Additional Info :</translation>
    </message>
</context>
<context>
    <name>PreferencesTab</name>
    <message>
        <source>Allow personnal infos modification</source>
        <translation>Allow personal info modification</translation>
    </message>
    <message>
        <source>Server Adress :</source>
        <translation>Server Address :</translation>
    </message>
</context>
<context>
    <name>ProductPLU</name>
    <message>
        <source>A PLU named &apos;%1&apos; which contains one &apos;%2&apos; (current Product) has a price different than the current reccomended price for this Product. Do you want to modify the price of this PLU to match this Product&apos;s recommended price ?

Product&apos;s Rec. Price : %3
PLU&apos;s Price Sold : %4</source>
        <translation>A PLU named &apos;%1&apos; which contains one &apos;%2&apos; (current Product) has a price different than the current recommended price for this Product. Do you want to modify the price of this PLU to match this Product&apos;s recommended price ?

Product&apos;s Rec. Price : %3
PLU&apos;s Price Sold : %4</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Manage Vendors Categories</source>
        <translation>Manage Vendor Categories</translation>
    </message>
    <message>
        <source>Manage Customers Categories</source>
        <translation>Manage Customer Categories</translation>
    </message>
</context>
<context>
    <name>RemoteFileEditor</name>
    <message>
        <source>An error has occured while downloading the specified file.</source>
        <translation>An error has occurred while downloading the specified file.</translation>
    </message>
</context>
<context>
    <name>UserCommands</name>
    <message>
        <source>The password has been succesfully changed.</source>
        <translation>The password has been successfully changed.</translation>
    </message>
</context>
<context>
    <name>centralView</name>
    <message>
        <source>Deliveries2</source>
        <translation>Deliveries (2nd Series)</translation>
    </message>
    <message>
        <source>Orders2</source>
        <translation>Orders (2nd Series)</translation>
    </message>
</context>
<context>
    <name>frmBatchImport</name>
    <message>
        <source>Enter the informations about the objects to create in the table below. You can change the column content type by selecting it in the list located at the top of the column. You can also import objects from a CSV file by clicking on the &lt;i&gt;Import From CSV&lt;/i&gt; button.</source>
        <translation>Enter the information on the objects to create in the table below. You can change the column content type by selecting it in the list located at the top of the column. You can also import objects from a CSV file by clicking on the &lt;i&gt;Import From CSV&lt;/i&gt; button.</translation>
    </message>
</context>
<context>
    <name>frmBatchProcessing</name>
    <message>
        <source>Please enter a valid Standart Delivery Quantity</source>
        <translation>Please enter a valid Standard Delivery Quantity</translation>
    </message>
</context>
<context>
    <name>frmBrowsePreviousPeriods</name>
    <message>
        <source>Browse Previous Periods</source>
        <translation>Browse Old Periods</translation>
    </message>
    <message>
        <source>Period Informations</source>
        <translation>Period Information</translation>
    </message>
    <message>
        <source>R&amp;&amp;D Expenses</source>
        <translation>R&amp;D Expenses</translation>
    </message>
</context>
<context>
    <name>frmCampaignProperties</name>
    <message>
        <source>PLU Cats :</source>
        <translation>PLU Categories :</translation>
    </message>
    <message>
        <source>Products Categories :</source>
        <translation>Product Categories :</translation>
    </message>
    <message>
        <source>Vendors Categories :</source>
        <translation>Vendor Categories :</translation>
    </message>
    <message>
        <source>Customers Categories :</source>
        <translation>Customer Categories :</translation>
    </message>
    <message>
        <source>You can set the first ID of each object category in the fields below. For example, if you set the &lt;i&gt;Order&lt;/i&gt;`field to 1000, your first order will be #1000.</source>
        <translation>You can set the first ID of each object category in the fields below. For example, if you set the &lt;i&gt;Orders&lt;/i&gt; field to 1000, your first order will be #1000.</translation>
    </message>
    <message>
        <source>Deliveries2:</source>
        <translation>Second-Series Deliveries:</translation>
    </message>
    <message>
        <source>Orders2 :</source>
        <translation>Second-Series Orders :</translation>
    </message>
    <message>
        <source>You can add custom prefixes to the IDs in the fields below. If a custom ID is specified, it will have the sheme ABC-123, where ABC is the suffix you entered and 123 is the number.</source>
        <translation>You can add custom prefixes to the IDs in the fields below. If a custom ID is specified, it will have the scheme ABC-123, where ABC is the prefix you entered and 123 is the number.</translation>
    </message>
    <message>
        <source>You can set the database connexion settings in the fields below. The changes will apply only the next time the campaign is opened. Please be careful in these settings, because you won&apos;t be able to open the campaign anymore if the information you enter here is wrong.</source>
        <translation>You can set the database connection settings in the fields below. The changes will apply only the next time the campaign is opened. Please be careful in these settings, because you won&apos;t be able to open the campaign anymore if the information you enter here is wrong.</translation>
    </message>
</context>
<context>
    <name>frmCashAdjustments</name>
    <message>
        <source>Cash adjustments allows you to add and substract amount from your
campaign&apos;s finances.

Examples : 

- An electricity bill : you would enter (if the bill amount is $100) a
cash adjustment of $ -100.
- Additionnal funds you receive for the campaign : enter the amount as
a positive adjustment.</source>
        <translation>Cash adjustments allows you to add and subtract amount from your
campaign&apos;s finances.

Examples : 

- An electricity bill : you would enter (if the bill amount is $100) a
cash adjustment of $ -100.
- Additional funds you receive for the campaign : enter the amount as
a positive adjustment.</translation>
    </message>
</context>
<context>
    <name>frmChart</name>
    <message>
        <source>Chart succesfully saved as %1.</source>
        <translation>Chart successfully saved as %1.</translation>
    </message>
</context>
<context>
    <name>frmCloseCurrentPeriod</name>
    <message>
        <source>If you close the current period, a new empty period will be created. All the operations (orders, deliveries, expenses, payments, etc. will stay in the closed period. That means the new period will not contain any of these operations. The previous periods can be accessed (but not modified) in the &lt;i&gt;Tools &amp;#62; Browse Previous Periods&lt;/i&gt; menu. To continue, please provide a name for the period to close and click OK.</source>
        <translation>If you close the current period, a new empty period will be created. All the operations (orders, deliveries, expenses, payments, etc.) will stay in the closed period. That means the new period will not contain any of these operations. The previous periods can be accessed (but not modified) in the &lt;i&gt;Tools &amp;#62; Browse Old Periods&lt;/i&gt; menu. To continue, please provide a name for the period to close and click OK.</translation>
    </message>
    <message>
        <source>The period %1 has been succesfully closed and a new period has been created.</source>
        <translation>The period %1 has been successfully closed and a new period has been created.</translation>
    </message>
</context>
<context>
    <name>frmCopyCampaign</name>
    <message>
        <source>An error occured while saving the new campaign : %1</source>
        <translation>An error occurred while saving the new campaign : %1</translation>
    </message>
    <message>
        <source>The new campaign has been succesfully created.</source>
        <translation>The new campaign has been successfully created.</translation>
    </message>
</context>
<context>
    <name>frmDelivery</name>
    <message>
        <source>General Informations</source>
        <translation>General Information</translation>
    </message>
</context>
<context>
    <name>frmDelivery2</name>
    <message>
        <source>Delivery2 # %1</source>
        <translation>Second-Series Delivery # %1</translation>
    </message>
    <message>
        <source>Delivery2 Items</source>
        <translation>Second-Series Delivery Items</translation>
    </message>
    <message>
        <source>Error : unable to add Delivery2.</source>
        <translation>Error : unable to add second-series delivery.</translation>
    </message>
    <message>
        <source>This Delivery2 no longer exists in the campaign.</source>
        <translation>This second-series delivery no longer exists in the campaign.</translation>
    </message>
</context>
<context>
    <name>frmDiscount</name>
    <message>
        <source>General Infos</source>
        <translation>General Info</translation>
    </message>
</context>
<context>
    <name>frmExecuteQueries</name>
    <message>
        <source>An error has occured while opening the file :
%1</source>
        <translation>An error has occurred while opening the file :
%1</translation>
    </message>
    <message>
        <source>An error has occured while saving the file :
%1</source>
        <translation>An error has occurred while saving the file :
%1</translation>
    </message>
</context>
<context>
    <name>frmExportObjects</name>
    <message>
        <source>An error has occured while saving the objects :
%1</source>
        <translation>An error has occurred while saving the objects :
%1</translation>
    </message>
    <message>
        <source>The objects have been succesfully saved as
%1.</source>
        <translation>The objects have been successfully saved as
%1.</translation>
    </message>
</context>
<context>
    <name>frmExportTransactions</name>
    <message>
        <source>The transactions have been succesfully exported to
%1.</source>
        <translation>The transactions have been successfully exported to
%1.</translation>
    </message>
</context>
<context>
    <name>frmGenerateChart</name>
    <message>
        <source>Subitle :</source>
        <translation>Subtitle :</translation>
    </message>
</context>
<context>
    <name>frmIdentification</name>
    <message>
        <source>FTP Authentification</source>
        <translation>FTP Authentication</translation>
    </message>
    <message>
        <source>KELVOR - Authentification</source>
        <translation>KELVOR - Authentication</translation>
    </message>
    <message>
        <source>User Authentification</source>
        <translation>User Authentication</translation>
    </message>
    <message>
        <source>You&apos;ve reached the maximum number of attempts for authentification. Login cancelled.</source>
        <translation>You&apos;ve reached the maximum number of attempts for authentication. Login cancelled.</translation>
    </message>
</context>
<context>
    <name>frmInventory</name>
    <message>
        <source>Afficher stock = 0</source>
        <translation>Show Products Out of Stock</translation>
    </message>
    <message>
        <source>Inventory		(%1)</source>
        <translation>Inventory (%1)</translation>
    </message>
</context>
<context>
    <name>frmItemModif</name>
    <message>
        <source>La quantité est supérieure au stock</source>
        <translation>The quantity is greater than the stock.</translation>
    </message>
</context>
<context>
    <name>frmLocalDB</name>
    <message>
        <source>An error has occured while deleting the database. Please check your permissions on the &lt;i&gt;database&lt;/i&gt; directory of the %1</source>
        <translation>An error has occurred while deleting the database. Please check your permissions on the &lt;i&gt;database&lt;/i&gt; directory of the %1</translation>
    </message>
    <message>
        <source>An error has occured while loading the campaign :

%1</source>
        <translation>An error has occurred while loading the campaign :

%1</translation>
    </message>
    <message>
        <source>An error has occured while saving the campaign :

%1</source>
        <translation>An error has occurred while saving the campaign :

%1</translation>
    </message>
    <message>
        <source>Infos</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The campaign has been succesfully saved as
%1.</source>
        <translation>The campaign has been successfully saved as
%1.</translation>
    </message>
    <message>
        <source>The database was deleted succesfully.</source>
        <translation>The database was deleted successfully.</translation>
    </message>
</context>
<context>
    <name>frmLocationModif</name>
    <message>
        <source>Contact Infos</source>
        <translation>Contact Info</translation>
    </message>
    <message>
        <source>Login Informations</source>
        <translation>Login Information</translation>
    </message>
    <message>
        <source>The email adress you entered is invalid.</source>
        <translation>The email address you entered is invalid.</translation>
    </message>
</context>
<context>
    <name>frmManageCustomers</name>
    <message>
        <source>Customer %1 has been copied succesfully.</source>
        <translation>Customer %1 has been copied successfully.</translation>
    </message>
    <message>
        <source>Customers		(%1)</source>
        <translation>Customers (%1)</translation>
    </message>
</context>
<context>
    <name>frmManageDeliveries</name>
    <message>
        <source>Deliveries		(%1)</source>
        <translation>Deliveries (%1)</translation>
    </message>
    <message>
        <source>Delivery %1 has been copied succesfully.</source>
        <translation>Delivery %1 has been copied successfully.</translation>
    </message>
</context>
<context>
    <name>frmManageDeliveries2</name>
    <message>
        <source>Delete the current Delivery2</source>
        <translation>Delete the current second-series delivery</translation>
    </message>
    <message>
        <source>Deliveries2		(%1)</source>
        <translation>Second-Series Deliveries (%1)</translation>
    </message>
    <message>
        <source>Delivery2 %1 has been copied succesfully.</source>
        <translation>Second-Series Delivery %1 has been copied successfully.</translation>
    </message>
    <message>
        <source>Modify Delivery2</source>
        <translation>Modify Second-Series Delivery</translation>
    </message>
    <message>
        <source>Modify the current Delivery2</source>
        <translation>Modify the current second-series delivery</translation>
    </message>
    <message>
        <source>Number of Deliveries2 : %1</source>
        <translation>Number of second-series deliveries : %1</translation>
    </message>
    <message>
        <source>You cannot modify a Delivery2 that is delivered. Note that this setting can be changed in the Campaign Properties dialog.</source>
        <translation>You cannot modify a second-series delivery that is delivered. Note that this setting can be changed in the Campaign Properties dialog.</translation>
    </message>
</context>
<context>
    <name>frmManageDiscounts</name>
    <message>
        <source>Discount %1 has been copied succesfully.</source>
        <translation>Discount %1 has been copied successfully.</translation>
    </message>
</context>
<context>
    <name>frmManageOrders</name>
    <message>
        <source>Order %1 has been copied succesfully.</source>
        <translation>Order %1 has been copied successfully.</translation>
    </message>
    <message>
        <source>Orders		(%1)</source>
        <translation>Orders (%1)</translation>
    </message>
</context>
<context>
    <name>frmManageOrders2</name>
    <message>
        <source>Delete the current order2</source>
        <translation>Delete the current second-series order</translation>
    </message>
    <message>
        <source>Modify the current order2</source>
        <translation>Modify the current second-series order</translation>
    </message>
    <message>
        <source>Number of Orders2 : %1</source>
        <translation>Number of second-series orders : %1</translation>
    </message>
    <message>
        <source>Order2 %1 has been copied succesfully.</source>
        <translation>Second-Series Order %1 has been copied successfully.</translation>
    </message>
    <message>
        <source>Orders2		(%1)</source>
        <translation>Second-Series Orders (%1)</translation>
    </message>
</context>
<context>
    <name>frmManagePLUs</name>
    <message>
        <source>PLU %1 has been copied succesfully.</source>
        <translation>PLU %1 has been copied successfully.</translation>
    </message>
    <message>
        <source>PLUs		(%1)</source>
        <translation>PLUs (%1)</translation>
    </message>
</context>
<context>
    <name>frmManagePayments</name>
    <message>
        <source>Payments		(%1)</source>
        <translation>Payments (%1)</translation>
    </message>
</context>
<context>
    <name>frmManageProducts</name>
    <message>
        <source>PLU %1 has been created succesfully.</source>
        <translation>PLU %1 has been created successfully.</translation>
    </message>
    <message>
        <source>Product %1 has been copied succesfully.</source>
        <translation>Product %1 has been copied successfully.</translation>
    </message>
</context>
<context>
    <name>frmManageServices</name>
    <message>
        <source>Service %1 has been copied succesfully.</source>
        <translation>Service %1 has been copied successfully.</translation>
    </message>
</context>
<context>
    <name>frmManageSuppliers</name>
    <message>
        <source>Suppliers		(%1)</source>
        <translation>Suppliers (%1)</translation>
    </message>
</context>
<context>
    <name>frmManageUnits</name>
    <message>
        <source>You cannot modify a Standart Unit</source>
        <translation>You cannot modify a Standard Unit</translation>
    </message>
    <message>
        <source>You cannot remove a Standart Unit</source>
        <translation>You cannot remove a Standard Unit</translation>
    </message>
</context>
<context>
    <name>frmManageUsers</name>
    <message>
        <source>You cannot delete the a user that is currently logged in.</source>
        <translation>You cannot delete a user who is currently logged in.</translation>
    </message>
</context>
<context>
    <name>frmManageVendors</name>
    <message>
        <source>Vendor %1 has been copied succesfully.</source>
        <translation>Vendor %1 has been copied successfully.</translation>
    </message>
    <message>
        <source>Vendors		(%1)</source>
        <translation>Vendors (%1)</translation>
    </message>
</context>
<context>
    <name>frmNouvelleCampagne</name>
    <message>
        <source>An error has occured while creating the database : %1</source>
        <translation>An error has occurred while creating the database : %1</translation>
    </message>
    <message>
        <source>Campaign &apos;%1&apos; has been created succesfully !</source>
        <translation>Campaign &apos;%1&apos; has been created successfully !</translation>
    </message>
</context>
<context>
    <name>frmOpenNetwork</name>
    <message>
        <source>An error has occured when fetching the campaign list from the server :
%1</source>
        <translation>An error has occurred when fetching the campaign list from the server :
%1</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message numerus="yes">
        <source> minutes</source>
        <translation>
            <numerusform> minute</numerusform>
            <numerusform> minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>These are the settings applied to the PLUs created when the &lt;i&gt;Add PLU&lt;/i&gt; option is checked in the &lt;i&gt;New Product&lt;/i&gt; dialog.</source>
        <translation>These are the settings applied to the PLUs created when the &lt;i&gt;Create New PLU&lt;/i&gt; option is checked in the &lt;i&gt;New Product&lt;/i&gt; dialog.</translation>
    </message>
    <message>
        <source>You need to select a valid repertory for your reports.</source>
        <translation>You need to select a valid folder for your reports.</translation>
    </message>
</context>
<context>
    <name>frmOrder</name>
    <message>
        <source>Order # %1		Campain: %2</source>
        <translation>Order # %1 - Campaign: %2</translation>
    </message>
</context>
<context>
    <name>frmOrder2</name>
    <message>
        <source>Error : unable to add Order2.</source>
        <translation>Error : unable to add second-series order.</translation>
    </message>
    <message>
        <source>Order2 # %1		Campain: %2</source>
        <translation>Second-Series Order # %1 - Campaign: %2</translation>
    </message>
    <message>
        <source>Order2 Items</source>
        <translation>Second-Series Order Items</translation>
    </message>
    <message>
        <source>Order2 Note</source>
        <translation>Second-Series Order Note</translation>
    </message>
    <message>
        <source>Removing this item will also remove all the discounts in the Order2.</source>
        <translation>Removing this item will also remove all the discounts in the second-series order.</translation>
    </message>
    <message>
        <source>This Order2 no longer exists in the campaign.</source>
        <translation>This second-series order no longer exists in the campaign.</translation>
    </message>
    <message>
        <source>Unable to add the discount. Maybe :

(1) A discount is already applied to this Order2
(2) The discount conditions are not met
(3) The discount password is incorrect
(4) The discount has expired</source>
        <translation>Unable to add the discount. Maybe :

(1) A discount is already applied to this second-series order
(2) The discount conditions are not met
(3) The discount password is incorrect
(4) The discount has expired</translation>
    </message>
    <message>
        <source>You cannot add an Order2 when there is no customer in the campaign.</source>
        <translation>You cannot add a second-series order when there is no customer in the campaign.</translation>
    </message>
    <message>
        <source>You cannot add an Order2 when there is no vendor in the campaign.</source>
        <translation>You cannot add a second-series order when there is no vendor in the campaign.</translation>
    </message>
</context>
<context>
    <name>frmOverview</name>
    <message>
        <source>Operations Overview		(%1)</source>
        <translation>Operations Overview (%1)</translation>
    </message>
</context>
<context>
    <name>frmPLU</name>
    <message>
        <source>General Informations</source>
        <translation>General Information</translation>
    </message>
</context>
<context>
    <name>frmPXNWizard</name>
    <message>
        <source>This wizard will help you to setup PXN. You will need an FTP access to a web server to do that.</source>
        <translation>This wizard will help you to set up PXN. You will need FTP access to a web server to do that.</translation>
    </message>
    <message>
        <source>An error has occured while loading PXN files :
%1</source>
        <translation>An error has occurred while loading PXN files :
%1</translation>
    </message>
    <message>
        <source>PXN Setup has completed succesfully.</source>
        <translation>PXN Setup has completed successfully.</translation>
    </message>
</context>
<context>
    <name>frmPlugins</name>
    <message>
        <source>An error has occured while installing the plugin.</source>
        <translation>An error has occurred while installing the plugin.</translation>
    </message>
</context>
<context>
    <name>frmProductList</name>
    <message>
        <source>Catalogue succesfully saved as %1.</source>
        <translation>Catalogue successfully saved as %1.</translation>
    </message>
</context>
<context>
    <name>frmReportInstaller</name>
    <message>
        <source>&amp;Report Traductor</source>
        <translation>&amp;Report Strings Translations</translation>
    </message>
</context>
<context>
    <name>frmSizeChooser</name>
    <message>
        <source>Heigt :</source>
        <translation>Height :</translation>
    </message>
</context>
<context>
    <name>frmTraductor</name>
    <message>
        <source>Report Strings Traductor</source>
        <translation>Report Strings Translations</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Avertissement </source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Vous devez Changer les paramètres de votre ordinateur pour obtenir les configurations suivantes :
 1/ Panneau de configuration
2/ Région et langue
3/ Paramètres supplémentaires
4/ Changer Symbole décimal à  (point)
5/ Changer Symbole groupement à   (espace)</source>
        <translation>The number format of this computer does not read back the amounts it writes. In the region and language settings of the system, set the decimal symbol to a point (.) and the digit grouping symbol to a space, then start the program again.</translation>
    </message>
    <message>
        <source>Welcome to KELVOR VAQ 2.6 !</source>
        <translation>Welcome to KELVOR++!</translation>
    </message>
</context>
</TS>
