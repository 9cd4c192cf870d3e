<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AdvancedTab</name>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnect FTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete File or Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parent Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the folder on the server: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete permanently &apos;%1&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the name you want to give to the new folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file to upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file &apos;%1&apos; : %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AmountEdit</name>
    <message>
        <source>The field keeps %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AmountValidator</name>
    <message>
        <source>“%1” holds no digit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” has more than one decimal mark.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In “%1” a sign stands elsewhere than at the start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In “%1” a digit group separator stands where no group of digits ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The field holds no amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>“%1” has more than %n decimal(s).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>This field takes no negative amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is above the largest amount allowed here, %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is below the smallest amount allowed here, %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoSaveThread</name>
    <message>
        <source>An error occured while saving the campaign : %1</source>
        <translation>An error occurred while saving the campaign : %1</translation>
    </message>
    <message>
        <source>Campaign saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchModifyPanel</name>
    <message>
        <source>Please enable at least one field to be modified.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrowseRow</name>
    <message>
        <source>&amp;Browse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSVFileRead</name>
    <message>
        <source>This file is too large for the import grid, which holds at most %1 rows (files up to %2 MB). Split the file and import it in parts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to open the file : 
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to read the file : 
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not a text file: it holds characters that no CSV file holds. Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 of this file is longer than %2 characters, or a quotation mark opened there is never closed: it is no table of people. Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 of this file opens a quotation mark that is never closed: the lines after it would all be read into one field. Close the quotation mark and import the file again. Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CampaignFilePath</name>
    <message>
        <source>KELVOR Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file named %1 already exists. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CampaignModel</name>
    <message>
        <source>Facture</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Cust. Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross Sales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vend. Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product SKU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier SKU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rec. Price Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount + Taxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount Due</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliveries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Costs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLUs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expiration Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Donated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatalogueList</name>
    <message>
        <source>Filter :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorButton</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionStatus</name>
    <message>
        <source>Not connected to the campaign server: read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the campaign server is lost:
%1

The campaign is read-only until it is back: nothing you change can be stored meanwhile. The program connects again by itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to the campaign server again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the campaign server is back, and the campaign was loaded again: nothing had changed meanwhile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The connection to the campaign server is back, and the campaign was loaded again: %n object(s) or setting(s) had changed meanwhile. Every window shows what the server holds now.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Connection Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected: the campaign server refused the login; read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected: the campaign server refused the campaign; read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign Refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The campaign server is back, but it refused to open this session again:
%1

The program does not try again by itself. The campaign stays read-only until you log in again; you may also close it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log In Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stay Read-Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes Not Stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) made since the connection to the campaign server was lost could not be sent: the server does not hold them. Close the campaign anyway?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContentTab</name>
    <message>
        <source>Browse Web Site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBInfosWidget</name>
    <message>
        <source>&amp;Host :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Database :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;ort :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the host name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the database name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a username.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>&amp;Add Delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the paid state for delivery # %1 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show Invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change &amp;Paid State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Paid State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Paid</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiscountPageActions</name>
    <message>
        <source>&amp;Add Discount</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditConflict</name>
    <message>
        <source>Changed Meanwhile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Someone else changed this while you were editing it, so your change was not stored: it would have undone theirs unseen.

Stored now:
%1

Reload shows the stored values in this window; Overwrite stores what you entered over them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Someone else changed this while you were deciding, so it was not removed.

Stored now:
%1

Remove it again if it is still to go.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntryWidgets</name>
    <message>
        <source>The lines entered will be lost. Do you want to close without saving ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntryWindows</name>
    <message>
        <source>Modify Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This order was sold by another vendor: a vendor opens only the orders of his own sales.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This supplier no longer exists in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This product no longer exists in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FtpConnexionRequired</name>
    <message>
        <source>&lt;h1&gt;FTP Not Connected&lt;/h1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An FTP connection to the web server is required to access this content. Please use the button below to connect to the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FtpMessages</name>
    <message>
        <source>Unable to connect to the FTP server at %1. Please check that the host name is correct.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to login to the FTP server at %1. Please check that your username and password are good.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to login to the FTP server at %1. Please check that your username or password is correct.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server that does not listen on port 21: write its port after the host name and a colon, as in ftp.example.org:2121.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ftp.example.org, or ftp.example.org:2121</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name the server can keep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A name on the server cannot hold a &quot;/&quot;, a line break or another control character.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Man</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Men</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M</source>
        <comment>Single letter acronim for Male</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Woman</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Women</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F</source>
        <comment>Single letter acronim for Female</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Girl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : There are %1 columns of type %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Missing column Name or First Name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : The code cannot be specified when importing donators.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : The category cannot be specified when importing donators.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : The username cannot be specified when importing donators.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : No Code specified at row %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Code &apos;%1&apos;&apos; already exists (row %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Empty name at row %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Empty first name at row %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : No Sex specified at row %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : No Category Code specified at row %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error :  Category &apos;%1&apos; does not exists (row %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : No Username specified at row %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Username &apos;%1&apos; already exists (row %2).</source>
        <translation type="unfinished"></translation>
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
        <translation>Please fill all fields.</translation>
    </message>
    <message>
        <source>The new campaign is kept in a local database. The KELVOR Web Interface (PXN) works only with a campaign kept in a MySQL database, which opens with File &gt; Open Campaign &gt; From a MySQL Database.</source>
        <translation>The new campaign is kept in a local database. The KELVOR Web Interface (PXN) works only with a campaign kept in a MySQL database, which opens with File &gt; Open Campaign &gt; From a MySQL Database.</translation>
    </message>
    <message>
        <source>&amp;Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Currency :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Introduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This wizard will help you create a new campaign.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InventoryDetails</name>
    <message>
        <source>Beginning Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordered Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivered Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Required Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Required Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product : %2 - %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KELVORDialog</name>
    <message>
        <source>KELVOR Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>City :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount + taxes :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid State :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of products :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Costs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit Price :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profit :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (donator)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (customer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Amount :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Sales :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Price :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rec. Price Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of customers :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of vendors :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average price sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average profit :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order # %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross Sales :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount Paid :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount Due :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments of %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of payments :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of deliveries :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivery # %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of PLUs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average unit price :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount # %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Mode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donation # %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Donated :</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product SKU :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier SKU :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost Price :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rec. Price Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Std. Del. Qty :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security Stock :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can Be Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New PLU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid cost price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cost price you entered is null. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price sold you entered is lower than the cost price. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid Security Stock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to choose a category for the product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to choose a supplier for the product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to choose a unit for the product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parent :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a parent category, or None.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The parent category cannot be the current category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The parent category cannot be a child of the current category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create the category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service Code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity Format :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Costs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cost you entered is null. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price sold you entered is lower than the costs. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbreviation :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Selected :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the tax.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an abbreviation for the tax.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid abbreviation for the tax.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This abbreviation is already used by another tax.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid rate between 0 and 100 %.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create the tax.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer Cat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Cat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Cat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Cat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This code already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This code is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Change Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;ermissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;Who</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POS Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This object is no longer in the campaign: it was removed while it was being edited. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no longer offered, choose another</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 %1 = %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount you entered is higher than the customer&apos;s total amount due. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The payment amount cannot be null.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a payment mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a valid date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments to add :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Mode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to add the payment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create the payment mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The donation amount cannot be null.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a donator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to add the donation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount cannot be null.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an expense type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to enter a reason for the expense.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to add the expense.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This username already exist. Please choose something else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the donator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a first name for the donator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create donator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the supplier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create the supplier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a first name for the user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a username for the user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create the user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the campaign&apos;s first user: from now on, only a user who logs in may change the campaign. You are now logged in as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer Code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the customer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a first name for the customer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to choose a category for the customer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create customer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the vendor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a first name for the vendor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to choose a category for the vendor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create vendor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create the PLU.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion Factor :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion Example :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an abbreviation for the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid precision (0 to 4).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid conversion factor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This abbreviation is already used by another unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to create the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO Code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign Position :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the currency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid ISO Code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid currency sign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inactive Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivered Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non Delivered Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign Before Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign After Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tax&apos;s letter, printed beside each line it taxes: one letter, A to Z.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KELVORProductList</name>
    <message>
        <source>Product Catalogue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KELVORTable</name>
    <message>
        <source>Filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All PLUs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KELVORTableHeader</name>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>This campaign cannot keep %1: its storage (a campaign file, or a campaign server) has no place for them, and what you entered would be lost. Open a database campaign to work on them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>KELVOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Object Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the object type that will be processed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From a Campaign &amp;File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From &amp;Local Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From a &amp;MySQL Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From a Campaign &amp;Server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recent Campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local &amp;Databases...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lose Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <comment>Quit shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+O</source>
        <comment>Add order shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+D</source>
        <comment>Add delivery shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;PLU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+P</source>
        <comment>Add PLU shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F2</source>
        <comment>Manage customers shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F3</source>
        <comment>Manage vendors shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do&amp;nators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <comment>Manage donators shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;LUs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F4</source>
        <comment>Manage products shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;rvices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F5</source>
        <comment>Manage services shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Suppliers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F5</source>
        <comment>Manage suppliers shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Discounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F6</source>
        <comment>Manage discounts shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;XN Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F7</source>
        <comment>Manage PXN shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F8</source>
        <comment>Manage orders shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;eliveries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F9</source>
        <comment>Manage deliveries shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pay&amp;ments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F10</source>
        <comment>Manage payments shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment&amp; Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F10</source>
        <comment>Manage payment modes shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dona&amp;tions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+D</source>
        <comment>Manage donations shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ot&amp;her Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <comment>Manage expenses shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Ad&amp;justments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <comment>Manage cash adjustments shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stoc&amp;k Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+K</source>
        <comment>Manage stock adjustments shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Pa&amp;y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+V</source>
        <comment>Manage vendor pay shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ta&amp;xes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+T</source>
        <comment>Manage taxes shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+U</source>
        <comment>Manage units shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POS Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+P</source>
        <comment>Campaign properties shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Login Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start New Campaign With &amp;Current...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from &amp;Another Campaign...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;mport Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xport Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Operations Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <comment>Show operations shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;nventory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+I</source>
        <comment>Show inventory shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <comment>Stats shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Catalo&amp;gue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export Transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <comment>Reports shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;harts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+H</source>
        <comment>Charts shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit &amp;Converter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ba&amp;tch Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <comment>Batch Processing shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;alculator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F11</source>
        <comment>Show Calculator shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Current &amp;Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse Old Periods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <comment>Browse Old Periods shorcut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Execute ZOV &amp;Queries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report T&amp;heme Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Strin&amp;gs Translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change M&amp;y Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help document &quot;%1&quot; is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program of this computer could show the help document &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The campaign &quot;%1&quot; has been modified.
Do you want to save your changes or discard them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The campaign &quot;%1&quot; could not be saved; it stays open with its changes.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Existing Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KELVOR Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KELVOR Campaign Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re about to open a campaign created with a previous release of KELVOR. If you open it, it will be converted to the current format and you won&apos;t be able to re-open it in the previous version anymore. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This error in the campaign could not be repaired :
%1

The campaign opens with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error has been detected in the campaign :
%1

Do you want to try repair it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password of the user &quot;%1&quot; on the database server %2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to remove this file from the Recent Campaigns list ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 could not be written to the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 could not be written to the database: the campaign shows the new value, the database keeps the old one.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Customers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessagesTab</name>
    <message>
        <source>From :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to overwrite it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete message.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewPassword</name>
    <message>
        <source>Enter the new password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat the new password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewUser</name>
    <message>
        <source>Please fill all fields. Note that you can add more users later by going into the Campaign &gt; Properties menu in KELVOR&apos;s main window.</source>
        <translation>Please fill all fields. Note that you can add more users later with Campaign &gt; Users in KELVOR++&apos;s main window.</translation>
    </message>
    <message>
        <source>Create Campaign Administrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-type password :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObjectActions</name>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This object is no longer in the campaign: another user removed it. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObjectListDialog</name>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObjectPage</name>
    <message>
        <source>Cop&amp;y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage &amp;Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Via Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot delete the last %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Via Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to copy %1.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Delete Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you really want to delete &apos;%1, %2&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete customer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete vendor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you really want to delete &apos;%1&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Customer Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete Customer Category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Vendor Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete Vendor Category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Product Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete Product Category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you really want to delete the order # &apos;%1&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you really want to delete the payment # &apos;%1&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete payment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Payment Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete Payment Mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Supplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete supplier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete tax.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you really want to delete the delivery # &apos;%1&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete delivery.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete PLU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete PLU.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete PLU Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete PLU Category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you really want to delete the discount %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete discount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete Service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Donation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete donation %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete donation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Donator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete donator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Expense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete expense %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - Unable to delete expense.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppliers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliveries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stock Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLUs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donators</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>&amp;Show Invoice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrderAcceptance</name>
    <message>
        <source>Invoice number already existed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to enter at least one item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The discount &quot;%1&quot; no longer applies: it was taken off the order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to add the vendor&apos;s customer record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to create a new payment : there is no active payment mode in the campaign.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLUs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discounts</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Same As &amp;Vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Cat :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Da&amp;te :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Location :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;gent :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add New Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;how Invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtotal :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of items :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part Count :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without an invoice number, only services are taxed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrderItemsBox</name>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OR</source>
        <comment>Abbreviation for Price Override</comment>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Are you sure you want to remove this item (%1) ?%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the discount password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount %1

Name :	 %2
Type :	 %3
Exp. Date :	 %4
Password ? :	 %5
Description :	 %6
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>&amp;Add Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orders for  %1</source>
        <translation>Orders for %1</translation>
    </message>
    <message>
        <source>Open POS Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : You cannot open the POS Screen if there is no customer in the campaign.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>&amp;Organization Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Website :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PLUPageActions</name>
    <message>
        <source>&amp;Add PLU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage &amp;Products</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>POSCheckoutScreen</name>
    <message>
        <source>An additionnal %1 should be entered.</source>
        <translation>An additional %1 should be entered.</translation>
    </message>
    <message>
        <source>Checkout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Del. Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non Delivered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TOTAL :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIVEN :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CHANGE :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no amount due.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>POSConfigWidget</name>
    <message>
        <source>This key&apos;s object is no longer in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can only enter a PLU or a Service key in this category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can only enter a Discount key in the Discount Page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>POSCurrentKeyBox</name>
    <message>
        <source>Current Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>POSKeyLists</name>
    <message>
        <source>PLUs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc. Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>POSKeyPages</name>
    <message>
        <source>This till has no keys yet. Add them with Edit &gt; POS Layout, then open the till again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>POSScreen</name>
    <message>
        <source>The order of this sale is no longer in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no active payment mode in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment for order %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the payment of the sale could not be recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sale was stored as order %1, but its payment was refused:
%2

The order could not be taken back either. Record its payment of %3 on the Payments page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POS Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to add discount. Maybe :

(1) A discount is already applied to this order
(2) The discount conditions are not met
(3) The discount password is incorrect
(4) The discount has expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Item Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price Override</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checkout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The empty order of the next sale could not be removed from the campaign:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to create a new order in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>POSSidebar</name>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change item quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View discounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price override</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU/Service Lookup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checkout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order # %1
Vendor : %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PXNOptionsPage</name>
    <message>
        <source>PXN Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here, you can write the text displayed on the front page of PXN and select the style used on the website.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website Style :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Page Text :</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>FTP Server :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Path :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageFin</name>
    <message>
        <source>Create the campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is now ready to create the campaign. Please click on Finish to create it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch campaign after creation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentPageActions</name>
    <message>
        <source>Payments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a new payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to create a new payment : there is no active payment mode in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Payment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentWidget</name>
    <message>
        <source>Additional Infos :</source>
        <translation>Additional Info :</translation>
    </message>
    <message>
        <source>Amount :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Mode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PermissionCheck</name>
    <message>
        <source>Since you opened this campaign, another program gave it users: from now on, only a user who logs in may change it. Open the campaign again to log in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This campaign has users: only a user who logs in may change it. Log in to go on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the campaign server is lost: the campaign is read-only until it is back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-Only Campaign</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortField</name>
    <message>
        <source>Change Por&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesTab</name>
    <message>
        <source>The options of the web site could not be stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text of the page could not be stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow personnal infos modification</source>
        <translation>Allow personal info modification</translation>
    </message>
    <message>
        <source>Server Adress :</source>
        <translation>Server Address :</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text to modify :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Path :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website Style :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website URL :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow anonymous comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow password modification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow new orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow HTML in customer&apos;s messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Us Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the text. Please check your connection to the database</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductFilterTable</name>
    <message>
        <source>SKU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rec. Price</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductPLUAction</name>
    <message>
        <source>Create &amp;PLU</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Money</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VISA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MasterCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paypal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required Level : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required Permissions : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your level of permissions is insufficient to complete the required task.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Product Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;&amp; Modify Orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Payments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Payment Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Suppliers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Taxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Deliveries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Stock Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Cash Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Vendor Pay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage PLUs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage PLU Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Discounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Donations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Donators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit POS Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Price Override</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : impossible to print the document.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentCampaigns</name>
    <message>
        <source>Local database %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteFileEditor</name>
    <message>
        <source>An error has occured while downloading the specified file.</source>
        <translation>An error has occurred while downloading the specified file.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create temporary file : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP File Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (read-only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File As ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save file : %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportTitle</name>
    <message>
        <source>%1 (second series)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoreCheck</name>
    <message>
        <source>The change could not be stored:
%1

Nothing of it was kept in the campaign. What you entered is still here, so that you can try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the campaign&apos;s storage gave no reason.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored now:
%1

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Someone else changed this while you were editing it, so your change was not stored: it would have undone theirs unseen.

%1The campaign now shows the stored values. What you entered is still here: close this window to keep the stored values, or try again to store yours over them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program has changed this campaign since you opened it, so your change could not be stored: it met what that program stored. The campaign here shows what the database held when you opened it.

A campaign kept in a database is read and written by one program at a time; to share a campaign, serve it with the campaign server. Open the campaign again to see what it holds now (what you entered here is then lost).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

%2 The program connects again by itself.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserCommands</name>
    <message>
        <source>The password has been succesfully changed.</source>
        <translation>The password has been successfully changed.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1&lt;/strong&gt; by %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lock Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Administrator Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Switch User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change My Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your current password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Wrong password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : The new password could not be stored.
%1</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Suppliers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLUs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXN Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliveries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inventory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUI version %1 - &lt;i&gt;%2&lt;/i&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>libKELVOR version %1 - &lt;i&gt;%2&lt;/i&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Qt %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is an application designed to manage  sales campaigns. It contains all the features required to manage the campaign data (customers, products, etc) and sales, including powerful Stock Management functionalities. A very extensible report system is also included, allowing almost unlimited report possibilities.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please send your bug reports and feature requests to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br /&gt;Description : %1&lt;br /&gt;&lt;br /&gt;%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is made by %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The KELVOR++ developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Director</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons Credits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oxygen icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program pictures: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the KELVOR++ developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;uthors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;License</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAddDiscountAction</name>
    <message>
        <source>Add Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Object Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Object :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Value :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value cannot be 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value cannot be over 100 %.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an object.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAddDiscountCondition</name>
    <message>
        <source>PLU :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Category :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Category :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;inimum :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;aximum :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 if none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a minimum or a maximum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an object.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAddDiscountTrigger</name>
    <message>
        <source>Add Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Object Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Object :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount on item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Value :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The quantity cannot be 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value cannot be 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value cannot be over 100 %.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAddViaCopy</name>
    <message>
        <source>Add Via Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Modification Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This code already exists.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAdjustment</name>
    <message>
        <source>Modify Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Mode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : the unit is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to add the adjustment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This adjustment no longer exists in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must enter a reason for the adjustment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot enter a null adjustment.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmBatchImport</name>
    <message>
        <source>Enter the informations about the objects to create in the table below. You can change the column content type by selecting it in the list located at the top of the column. You can also import objects from a CSV file by clicking on the &lt;i&gt;Import From CSV&lt;/i&gt; button.</source>
        <translation>Enter the information on the objects to create in the table below. You can change the column content type by selecting it in the list located at the top of the column. You can also import objects from a CSV file by clicking on the &lt;i&gt;Import From CSV&lt;/i&gt; button.</translation>
    </message>
    <message>
        <source>Import Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import From CS&amp;V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import From CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The grid holds entries you typed or changed. Reading the file replaces everything the grid holds. Replace them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1 rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : There is no data to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : the campaign refused row %1. Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database refused the import :
%1
Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmBatchPrinting</name>
    <message>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Document Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Report Generator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the objects for which the reports will be generated and click on OK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select at least one report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Destination File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to overwrite it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n of the objects selected left the campaign since the list was shown (another user removed them): no report is made for them.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Generated %1 reports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>frmBatchProcessing</name>
    <message>
        <source>Please enter a valid Standart Delivery Quantity</source>
        <translation>Please enter a valid Standard Delivery Quantity</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first name cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a payment mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost Price :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rec. Price Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Std. Del. Qty :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security Stock :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid cost price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cost price you entered is null. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price sold you entered is lower than the cost price. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid Security Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to choose a category for the product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to choose a supplier for the product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a customer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a vendor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Mode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid State :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Catalogue :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price sold is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price sold you entered is null. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expiration Date :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Costs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity Format :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cost you entered is null. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price sold you entered is lower than the costs. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppliers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliveries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLUs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Processing - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Processed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One of the chosen objects no longer exists. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select at least one object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to PERMANENTLY delete these %1 objects ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to delete object # %1. Do you want to continue deleting the other objects ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database could not delete the objects :
%1
Nothing was deleted; open the campaign again to see it as it is stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted %1 objects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will modify %1 objects. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One of the chosen values no longer exists. Nothing was changed.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Total Gross Sales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Sales Tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts Receivables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Donations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Revenue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Delivery Costs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Services Costs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost of Goods Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross Profit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross Margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selling/Gen./Admin. Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraordinary Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Operating Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Cash Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating Margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Date :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Date :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show C&amp;harts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Charts</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>&amp;Modification If Delivered :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vendor Login :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name Modification :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Object Code Modification :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sell Products Directly :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom IDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start IDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Theme :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme to use when generating the reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default P&amp;ermissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXN State (MySQL campaigns only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Organization Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The campaign organisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Website :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this setting is set to Deny, it won&apos;t be possible to modify the Customer, Vendor and Donator names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The organization name is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings are stored, but the campaign&apos;s link file %1 could not be written : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendors :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donators :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLUs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orders :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donations :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Modes :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppliers :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliveries:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stock Adjustments :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Adjustments :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Expenses :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discounts :</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Cash Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Cash Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to create a new adjustment : there is no active payment mode in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove the adjustment # %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to remove the adjustment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmChangePermissions</name>
    <message>
        <source>Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmChart</name>
    <message>
        <source>Chart succesfully saved as %1.</source>
        <translation>Chart successfully saved as %1.</translation>
    </message>
    <message>
        <source>Column Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pie Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dots Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to display the chart : 
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Visible &amp;Data Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chart &amp;Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chart Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show X Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Y Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Data Labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Legend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : impossible to print the chart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : a picture of %1 x %2 pixels needs more memory than this computer can give.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to overwrite it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : impossible to save the chart.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmCharts</name>
    <message>
        <source>Charts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom Chart</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Close Current Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period Date Range :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Delivered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel the operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To close a period, all orders must be delivered. This period has some non-delivered orders. Do you want to :

A) Set non-delivered orders as delivered and continue
B) Delete non-delivered orders (cannot be undone !)
C) Cancel the operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To close a period, all deliveries must be delivered. This period has some non-delivered deliveries. Do you want to :

A) Set non-delivered deliveries as delivered and continue
B) Delete non-delivered deliveries (cannot be undone !)
C) Cancel the operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Deliveries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are still unpaid deliveries for the current period. If you close the period with unpaid deliveries, you won&apos;t be able to set them as paid after and the Total Delivery Costs item of the closed period will not include the unpaid deliveries. Are you sure you want to continue ?

Total Delivery Amount Not Paid : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are still unpaid orders for the current period. If you close the period with unpaid orders, you won&apos;t be able to add new payments for the closed period, and the total amount due by the customers will be reset at 0. Are you sure you want to continue ?

Total amount due : %1
Percentage paid : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To close the current period, all dates must be inside the period&apos;s time range. If dates are before the period&apos;s start date, they will be set to the period&apos;s start date, and if dates are after the period&apos;s end date, they will be set to the period&apos;s end date (today). Are you sure you want to continue ?

Period&apos;s Start Date : %1
Period&apos;s End Date : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the period to close.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The period was closed in this window, but the database did not keep the close:
%1

The database holds the campaign as it was before. Close the campaign and open it again to work on what it holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The storage of this campaign keeps no closed periods (a campaign server does not): the period cannot be closed here. Nothing was changed.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Start New Campaign With Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This dialog allows you to copy the current campaign&apos;s data to a new campaign, but without its operations (orders, deliveries, adjustments, etc.). Please enter the new campaign&apos;s name and select a path where to save it to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Campaign Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Path :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the place where you want to save the new campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Campaign As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the new campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a place where the new campaign will be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new campaign cannot be saved over the open campaign&apos;s own file or its backup. Please choose another place.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmDataRow</name>
    <message>
        <source>Edit Data Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Query :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a label.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a ZOV Query.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in ZOV Query :
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Value not numeric.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmDataRowChooser</name>
    <message>
        <source>Visible Data Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmDateRange</name>
    <message>
        <source>Select Date Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;End Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The end date must be after the start date.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmDelivery</name>
    <message>
        <source>General Informations</source>
        <translation>General Information</translation>
    </message>
    <message>
        <source>Delivery # %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivery Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to add delivery.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This delivery no longer exists in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid State :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra Costs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Costs Without Extras :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Costs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of items :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of products :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item (%1) ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivery Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to enter at least one item.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>NA</source>
        <comment>Non Applicable</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount Action Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the discount action type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount Condition Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the discount condition type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount # %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Discount Code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;POS Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Triggers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Protected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expiration Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Impossible to add the condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot add more than one action to a Whole Order discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Impossible to add the action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this condition ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Impossible to remove the condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this action ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Impossible to remove the action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Discount Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the discount password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat the discount password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the discount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a description for the discount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter at least one action or trigger.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : the discount is not valid. Check your settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This code already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This code is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This discount no longer exists in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to add the discount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount Application Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the discount application type.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmDiscountTriggers</name>
    <message>
        <source>Triggers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triggers for discount # %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc. Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc. Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Impossible to add the trigger.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this trigger ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : Impossible to remove the trigger.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmEnterInventory</name>
    <message>
        <source>Enter Current Inventory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the current inventory count for the new period. If you don&apos;t have any change to make for the current inventory, ignore this dialog and click on OK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The inventory will now be adjusted to these new quantities. Click on OK to continue.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>ZOV Script File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executing Query ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Execute ZOV Queries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Query Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full ZOV (with Javascript)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Execute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Script As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file named %1 already exists. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Export Objects to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value separator :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Path :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the place where the objects will be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a place where the file will be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file named %1 already exists. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Export Transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This dialog allows you to export the current campaign&apos;s transactions (payments, expenses, donations, etc.) to an external file (QIF or CSV formats are supported). To continue, please fill the required fields and click on &lt;i&gt;OK&lt;/i&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Account Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Range :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save location :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account name in which the transactions belong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The date range of the transactions to export. By default, all the transactions are exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location of the file to which the transactions will be exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quicken Interchange Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the location of the file to which the transactions will be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the account name in which the transactions belong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file named %1 already exists. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmGenerateChart</name>
    <message>
        <source>Subitle :</source>
        <translation>Subtitle :</translation>
    </message>
    <message>
        <source>Chart Generator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Label :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y Label :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show X Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Y Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Data Labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Legend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pie Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dots Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this data row ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a title.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>User Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Administrator Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your username and password to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid username.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect password. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmImportModel</name>
    <message>
        <source>Organisation (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Theme (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom IDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendors (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Modes (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppliers (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLUs (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donators (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discounts (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the contents you want to import from this campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KELVOR Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file links to a campaign kept in a database. Only a campaign file can be imported.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Product SKU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exp. Req. Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a new delivery preset with the required security stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage &amp;Stock Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage the stock adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Actual Stock Value : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Expected Stock Value : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmItemModif</name>
    <message>
        <source>La quantité est supérieure au stock</source>
        <translation>The quantity is greater than the stock.</translation>
    </message>
    <message>
        <source>Modify Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit Price :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Price :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit price is %1. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : the quantity cannot be 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : the unit is not valid.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Local Databases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database :	%1
Campaign :	%2
File :	%3
Size :	%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Campaign As ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to DELETE the database for campaign %1 ? This action cannot be reverted.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>&amp;Address :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ity :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;untry :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zipcode :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Email :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Phone 1 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Phone 2 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cellphone :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fax :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See on Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Username :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Repeat password :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to open the browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone number you entered is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cellphone number you entered is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fax number you entered is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This username already exist. Please choose something else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmLogs</name>
    <message>
        <source>Login Logs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmLookup</name>
    <message>
        <source>%1 Lookup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ategory :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot add a new payment in this dialog.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donator :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManageCat</name>
    <message>
        <source>Customer Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Customer Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Customer Categories : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Customer Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Vendor Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Vendor Categories : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Vendor Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Product Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Product Categories : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Product Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Payment Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Payment Modes : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Payment Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage PLU Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of PLU Categories : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New PLU Category</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Number of Customers : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Categories : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the customers categories</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Number of Deliveries : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Current Delivery Costs : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Delivery Costs : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot modify a delivery that is delivered. Note that this setting can be changed in the Campaign Properties dialog.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Discounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Discounts : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to add the discount.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManageDonations</name>
    <message>
        <source>Manage Donations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManageDonators</name>
    <message>
        <source>Donators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Donators : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Donator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current donator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current donator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Donators</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManageExpenses</name>
    <message>
        <source>Manage Expenses</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Number of Orders : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Gross Sales : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot modify an order that is delivered. Note that this setting can be changed in the Campaign Properties dialog.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Modify Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot modify an order that is delivered. Note that this setting can be changed in the Campaign Properties dialog.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Number of PLUs : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Categories : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current PLU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current PLU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the PLU categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to add PLU.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManagePXN</name>
    <message>
        <source>PXN Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse Web Site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete File or Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManagePay</name>
    <message>
        <source>Vendor Pay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Vendor Pay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Change Pay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set &amp;Generic Pay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Pay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Pay for %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to change the pay for ALL vendors ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic Pay</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManagePayments</name>
    <message>
        <source>Payments		(%1)</source>
        <translation>Payments (%1)</translation>
    </message>
    <message>
        <source>Total Gross Sales : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount Paid : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage &amp;Payment Modes</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Products : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Categories : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the product categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create PLU</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManageServices</name>
    <message>
        <source>Service %1 has been copied succesfully.</source>
        <translation>Service %1 has been copied successfully.</translation>
    </message>
    <message>
        <source>Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Services : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Services</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManageSuppliers</name>
    <message>
        <source>Suppliers		(%1)</source>
        <translation>Suppliers (%1)</translation>
    </message>
    <message>
        <source>Number of Suppliers : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Supplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current supplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current supplier</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManageTaxes</name>
    <message>
        <source>Taxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Taxes : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Tax Amount : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Taxes</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 %1 = %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmManageUsers</name>
    <message>
        <source>You cannot delete the a user that is currently logged in.</source>
        <translation>You cannot delete a user who is currently logged in.</translation>
    </message>
    <message>
        <source>You cannot delete the last Campaign Administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Users</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Number of Vendors : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Categories : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the current vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify the vendor categories</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Unable to create campaign administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select a valid currency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Campaign Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmNumericPad</name>
    <message>
        <source>The amount has to be greater than %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value has to be greater than %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmObjectModif</name>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Currency</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmOpenDB</name>
    <message>
        <source>Open MySQL DB Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Local DB Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select a DB Campaign to open.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Open Network Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hostname :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Port :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ampaign :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Login :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave empty for a campaign without users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass&amp;word :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the campaign server hostname.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing on this computer vouches for the certificate of the server %1.

SHA-256 fingerprint:
%2

Trust it only when it is the fingerprint the server&apos;s administrator gave you. Do you trust this certificate?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Campaign List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select a campaign to open.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barcode Scanner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the changes and close the window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select a valid language.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select a valid currency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language for this application has been changed. The change will take effect the next time the application is started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the default path where the reports will be saved to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to reset all the application settings ? Note that this action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separate windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application &amp;Language :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable campaign backup :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the backup is enabled, a copy of the campaign will be created each time it&apos;s loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum recent campaigns :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Enable Auto Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Save &amp;Interval :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time interval (in minutes) the campaign will be automatically saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports window type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charts window type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username Input Method :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all usernames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask for username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Tabs Position :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Category Chooser :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur Behind Dialogs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add/Modify Order Dialog Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order Dialog Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POS Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-check Add Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-check Show Invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-check Customer Same As Vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Vendor Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Order Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Delivery Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Object Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Sex :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default PLU Catalogue State :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not In Catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Product Can Be Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot Be Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can Be Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Creation on New Product Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category to choose :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select 1st category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask for category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes to add :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t add taxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add all default taxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add all taxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show PLU Dialog :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default C&amp;urrency :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default currency for new campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Report Save &amp;Path :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default path where the reports are saved to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Vendor Login :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Modification If Delivered :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name Modification :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Modification :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmOrder</name>
    <message>
        <source>Order # %1		Campain: %2</source>
        <translation>Order # %1 - Campaign: %2</translation>
    </message>
    <message>
        <source>Order Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing this item will also remove all the discounts in the order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add the discount. Maybe :

(1) A discount is already applied to this order
(2) The discount conditions are not met
(3) The discount password is incorrect
(4) The discount has expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot add an order when there is no vendor in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot add an order when there is no customer in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to add order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This order no longer exists in the campaign.</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Selling/Gen./Admin. Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;D Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraordinary Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Operating Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Gross Sales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Sales Tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts Receivables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Donations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Revenue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Delivery Costs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Services Costs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost of Goods Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross Profit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross Margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Cash Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating Margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Expected Revenue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Expected Delivery Costs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Cost of Goods Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Gross Profit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Gross Margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Operating Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Operating Margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing all operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing all operations until %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing all operations since %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing operations from %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmPLU</name>
    <message>
        <source>General Informations</source>
        <translation>General Information</translation>
    </message>
    <message>
        <source>PLU # %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rec. Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;LU Code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Price Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xtra Costs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ategory :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rec. Price :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommended Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Costs :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of items :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;In Catalogue :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Taxes :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POS Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage &amp;Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item (%1) ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the PLU.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid extra cost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price you entered is null. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price you entered is lower than the costs. Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to choose a category for the PLU.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This code already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This code is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This PLU no longer exists in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to add PLU.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmPOSButton</name>
    <message>
        <source>Configure POS Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line &amp;1 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line &amp;2 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;olor :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Picture :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a label for the button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a picture.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmPOSLayoutConfig</name>
    <message>
        <source>POS Layout Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Category :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : The category name cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : A category named %1 already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New category name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Category Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot change the name of the Discount Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the new name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot delete the Discount Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the category %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : impossible to delete category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount Page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmPOSSettings</name>
    <message>
        <source>POS Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backcolor :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checkout Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Delivery State Chooser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Delivery Address Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show No Payment Button</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Introduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is now ready to upload PXN files to the server. Please click on Finish to upload it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXN Setup Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a campaign stored in a MySQL database can have a web site: the site reads its data there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s information cannot hold a line break or another control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The campaign&apos;s database name, user name or password holds a control character, which the web site cannot be given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The web interface of the campaign could not be switched on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings of the web site could not be stored:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 does not exist on the FTP server %2, or it cannot be opened (the server answered: %3).

Create the folder, then upload the site into it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 could not be created on the FTP server %2:
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PXN Setup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmPay</name>
    <message>
        <source>Hourly Rate :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Of Hours :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Salary :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own Gross Sales Percentage :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own Profits Percentage :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross Sales Percentage :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount On Each Own Product Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount On Each Own Order Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount On Each Product Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount On Each Order Sold :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmPicture</name>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPG Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIF Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIFF Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Picture ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmPlugins</name>
    <message>
        <source>An error has occured while installing the plugin.</source>
        <translation>An error has occurred while installing the plugin.</translation>
    </message>
    <message>
        <source>&amp;Install New Plugins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Plugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Plugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install New Plugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KELVOR Plugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num. of files :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Plugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Plugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to DELETE this plugin ? Note that this action cannot be undone.

Files that will be deleted : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to delete the plugin, these files are outside the program&apos;s data folder :
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to delete the report,</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmProductList</name>
    <message>
        <source>Catalogue succesfully saved as %1.</source>
        <translation>Catalogue successfully saved as %1.</translation>
    </message>
    <message>
        <source>Product Catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product List Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to overwrite it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : impossible to save the catalogue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : impossible to print the catalogue.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmReport</name>
    <message>
        <source>Impossible to display the report : 
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : impossible to print the report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : impossible to save the report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Document Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostScript</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to overwrite it ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmReportInstaller</name>
    <message>
        <source>&amp;Report Traductor</source>
        <translation>&amp;Report Strings Translations</translation>
    </message>
    <message>
        <source>&amp;Install New Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report Theme Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install New Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KELVOR Report File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : The file you selected is not a valid report file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description :	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to DELETE this report ? Note that this action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to delete the report,</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmReportViewer</name>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Report Generator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch report generation only works on Multiple-type reports.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmSearchInImportDialog</name>
    <message>
        <source>Find Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmSelectDonator</name>
    <message>
        <source>Select Donator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Donator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a who.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmSizeChooser</name>
    <message>
        <source>Heigt :</source>
        <translation>Height :</translation>
    </message>
    <message>
        <source>Select Picture Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmStats</name>
    <message>
        <source>Number of Vendors Categories : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Number of Vendor Categories : &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLUs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliveries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Gross Sales : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Operating Income : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Operating Margin : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount Paid : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount Due : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percentage Paid : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to generate stats. There are no customers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Customers : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Customer Categories : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best Customer : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worst Customer : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average orders by customer : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average amount : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to generate stats. There are no vendors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Vendors : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best Vendor : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worst Vendor : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average orders by vendor : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average sales : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLU Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to generate stats. There are no PLUs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of PLUs : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of PLU Categories : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Largest Sold Stock : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smallest Sold Stock : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest Costs : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest Costs : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Costs : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest Price Sold : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest Price Sold : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Price Sold : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest Profit : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest Profit : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Profit : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest Profitability : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest Profitability : &lt;b&gt;%1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Profitability : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to generate stats. There are no orders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Orders : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Most Expensive Order : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Least Expensive Order : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Largest Part Count : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smallest Part Count : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest Profit : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest Profit : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest Profitability : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest Profitability : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Amount : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivery Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible to generate stats. There are no deliveries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Deliveries : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Most Expensive Delivery : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Least Expensive Delivery : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Most Items : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Least Items : &lt;b&gt;# %1 - %2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Deliveries By Supplier : &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmStockAdjustments</name>
    <message>
        <source>Stock Adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cance&amp;l</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjustments for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the adjustment # %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This adjustment no longer exists in the campaign.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjustment for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmThemeCreator</name>
    <message>
        <source>Report Theme Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current theme has been modified.
Do you want to save your changes or discard them ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the new theme&apos;s name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : the theme name cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : a theme name cannot hold a path separator, &apos;..&apos; or a control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : no folder can hold the themes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : a theme named &apos;%1&apos; already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the theme to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to open the file.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Theme Loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the current theme ? Note that this action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error : unable to delete the current theme.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmTraductor</name>
    <message>
        <source>Report Strings Traductor</source>
        <translation>Report Strings Translations</translation>
    </message>
    <message>
        <source>Error : unable to write the translations to the file.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find String</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the string to find :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmUnitConverter</name>
    <message>
        <source>Unit Converter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmWelcome</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;MS Shell Dlg 2&apos;; font-size:18pt; font-weight:600; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Liberation Sans&apos;; font-size:16pt;&quot;&gt;Welcome to &lt;/span&gt;&lt;br /&gt;&lt;span style=&quot; font-family:&apos;Liberation Sans&apos;; font-size:28pt;&quot;&gt;KELVOR++&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Campaigns :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Import Old Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General settings from a previous KELVOR version (1.x) have been found. Do you want to convert them to the new format ? Note that it won&apos;t be possible to use them in a previous version of KELVOR anymore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
