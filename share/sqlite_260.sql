-- Schema of a local campaign database (SQLite).
--
-- Run by CampaignDatabase::createDatabase, one statement at a time: statements end with
-- ";" outside quotes and comments. Every table of the campaign is created here; a change
-- to a class's rows changes this script and mysql_250.sql alike.
-- Texts and pictures accept NULL: the program binds a null text as NULL.

-- The campaign's settings: exactly one row, without an id.
CREATE TABLE TCampaign (
    Name TEXT NULL,
    ReportStyle TEXT NULL,
    CreationDate TEXT NULL,
    PXNState INTEGER NOT NULL DEFAULT 0,
    AllowVendorLogin INTEGER NOT NULL DEFAULT 0,
    AllowModifIfDelivered INTEGER NOT NULL DEFAULT 0,
    AllowNameModification INTEGER NOT NULL DEFAULT 0,
    AllowIDModification INTEGER NOT NULL DEFAULT 0,
    AllowSellingProducts INTEGER NOT NULL DEFAULT 0,
    DBVersion INTEGER NOT NULL DEFAULT 0,
    -- Moved on by one in every change a program makes: a program writes only over the
    -- revision it read, so that two programs never overwrite each other unseen.
    Revision INTEGER NOT NULL DEFAULT 0,
    IDPermissions INTEGER NOT NULL,
    IDOrganization INTEGER NOT NULL,
    IDPOSLayout INTEGER NOT NULL,
    IDCurrency INTEGER NOT NULL
);

CREATE TABLE TOrganization (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    WebsiteURL TEXT NULL,
    Picture BLOB NULL,
    IDLocation INTEGER NOT NULL
);

-- Categories and DiscountScreen hold category records of the point-of-sale layout.
CREATE TABLE TPOSLayout (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    RowCount INTEGER NOT NULL DEFAULT 0,
    ColCount INTEGER NOT NULL DEFAULT 0,
    CatCount INTEGER NOT NULL DEFAULT 0,
    Categories BLOB NULL,
    DiscountScreen BLOB NULL
);

CREATE TABLE TCurrency (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    ISOCode TEXT NULL,
    Sign TEXT NULL,
    Decimals INTEGER NOT NULL DEFAULT 2,
    SignPosition INTEGER NOT NULL DEFAULT 0,
    Informations TEXT NULL
);

-- One row per object type (ID 0 to 27) in each of the three tables below.
CREATE TABLE TCustomIDs (
    ID INTEGER PRIMARY KEY NOT NULL,
    Value TEXT NULL
);

CREATE TABLE TBarcodeTypes (
    ID INTEGER PRIMARY KEY NOT NULL,
    Value INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE TStartIDs (
    ID INTEGER PRIMARY KEY NOT NULL,
    Value INTEGER NOT NULL DEFAULT 0
);

-- Read in insertion order, which the id keeps.
CREATE TABLE TLoginLogs (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Log TEXT NULL
);

-- Precision is a reserved word of MySQL: statements name it `Precision`, which SQLite
-- reads as well.
CREATE TABLE TUnit (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Abbreviation TEXT NULL,
    Type INTEGER NOT NULL DEFAULT 0,
    Factor REAL NOT NULL DEFAULT 1,
    Informations TEXT NULL,
    `Precision` INTEGER NOT NULL DEFAULT 4
);

-- Rows shared by the objects that carry them; the owner keeps the row id, never 0.
CREATE TABLE TLocation (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Address TEXT NULL,
    City TEXT NULL,
    Country TEXT NULL,
    Zipcode TEXT NULL,
    Phone TEXT NULL,
    Phone2 TEXT NULL,
    Cellphone TEXT NULL,
    Fax TEXT NULL,
    Email TEXT NULL
);

CREATE TABLE TPermissions (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    ManageCustomers INTEGER NOT NULL DEFAULT 0,
    ManageVendors INTEGER NOT NULL DEFAULT 0,
    ManageProducts INTEGER NOT NULL DEFAULT 0,
    ManageCustomerCats INTEGER NOT NULL DEFAULT 0,
    ManageVendorCats INTEGER NOT NULL DEFAULT 0,
    ManageProductCats INTEGER NOT NULL DEFAULT 0,
    AddModifyOrders INTEGER NOT NULL DEFAULT 0,
    DeleteOrders INTEGER NOT NULL DEFAULT 0,
    ManagePayments INTEGER NOT NULL DEFAULT 0,
    ManagePaymentModes INTEGER NOT NULL DEFAULT 0,
    ManageSuppliers INTEGER NOT NULL DEFAULT 0,
    ManageTaxes INTEGER NOT NULL DEFAULT 0,
    ManageDeliveries INTEGER NOT NULL DEFAULT 0,
    ManageStockAdjustments INTEGER NOT NULL DEFAULT 0,
    ManageCashAdjustments INTEGER NOT NULL DEFAULT 0,
    ManageVendorPay INTEGER NOT NULL DEFAULT 0,
    ManagePLUs INTEGER NOT NULL DEFAULT 0,
    ManagePLUCats INTEGER NOT NULL DEFAULT 0,
    ManageDiscounts INTEGER NOT NULL DEFAULT 0,
    ManageServices INTEGER NOT NULL DEFAULT 0,
    ManageDonations INTEGER NOT NULL DEFAULT 0,
    ManageDonators INTEGER NOT NULL DEFAULT 0,
    EditPOSLayout INTEGER NOT NULL DEFAULT 0,
    ManageExpenses INTEGER NOT NULL DEFAULT 0,
    AllowPriceOverride INTEGER NOT NULL DEFAULT 0
);

-- Password holds the MD5 digest of the password, never the password itself.
CREATE TABLE TLoginInfos (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Login TEXT NULL,
    Password TEXT NULL
);

-- Amounts in whole currency units, percentages in percent.
CREATE TABLE TPay (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    HourlyRate REAL NOT NULL DEFAULT 0,
    NumberOfHours REAL NOT NULL DEFAULT 0,
    BaseSalary REAL NOT NULL DEFAULT 0,
    OwnGrossSalesPercentage REAL NOT NULL DEFAULT 0,
    OwnProfitsPercentage REAL NOT NULL DEFAULT 0,
    AllGrossSalesPercentage REAL NOT NULL DEFAULT 0,
    AmountOnEachOwnProduct REAL NOT NULL DEFAULT 0,
    AmountOnEachOwnOrder REAL NOT NULL DEFAULT 0,
    AmountOnEachProduct REAL NOT NULL DEFAULT 0,
    AmountOnEachOrder REAL NOT NULL DEFAULT 0
);

-- BackgroundColor holds the colour's name ("#rrggbb"); Picture the picture blob.
CREATE TABLE TPOSButtonContent (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    TextLine1 TEXT NULL,
    TextLine2 TEXT NULL,
    BackgroundColor TEXT NULL,
    Picture BLOB NULL,
    ButtonStyle INTEGER NOT NULL DEFAULT 0
);

-- TypeUser: 0 Admin, 1 User, 2 Visitor. The login and the flags are rows of their own.
CREATE TABLE TUser (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    FirstName TEXT NULL,
    TypeUser INTEGER NOT NULL DEFAULT 2,
    Informations TEXT NULL,
    Picture BLOB NULL,
    IDPermissions INTEGER NOT NULL,
    IDLoginInfos INTEGER NOT NULL
);

-- Rate in percent; Abbreviation holds the tax's one letter.
CREATE TABLE TTax (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Abbreviation TEXT NULL,
    Rate REAL NOT NULL DEFAULT 0,
    DefaultSelected INTEGER NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1
);

-- Prices in currency units, quantities in the product's unit (IDUnit; the default units,
-- ids 1000 and up, have no row). IDCategory and IDSupplier are 0 when there is none;
-- SupplierID is the product's code at its supplier.
CREATE TABLE TProduct (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    BasePrice REAL NOT NULL DEFAULT 0,
    PriceSold REAL NOT NULL DEFAULT 0,
    Status INTEGER NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    SupplierID TEXT NULL,
    Picture BLOB NULL,
    Informations TEXT NULL,
    IDCategory INTEGER NOT NULL DEFAULT 0,
    IDSupplier INTEGER NOT NULL DEFAULT 0,
    IDUnit INTEGER NOT NULL DEFAULT 1000,
    StdDelQuantity REAL NOT NULL DEFAULT 1,
    CanBeSold INTEGER NOT NULL DEFAULT 0,
    StdSellingQuantity REAL NOT NULL DEFAULT 1,
    BeginOfPeriodStock REAL NOT NULL DEFAULT 0,
    SecurityStock REAL NOT NULL DEFAULT 0
);

-- The taxes of a product, read in the order of ID, which is the order they were added.
CREATE TABLE TTaxProduct (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDProduct INTEGER NOT NULL REFERENCES TProduct(ID),
    IDTax INTEGER NOT NULL REFERENCES TTax(ID),
    UNIQUE (IDProduct, IDTax)
);

-- Sex: 0 unknown, 1 male, 2 female; Status 1 is active; CustomerType 0 or 1. The address
-- and the login (password as its MD5 digest) are rows of their own. IDCategory is 0 when
-- there is none.
CREATE TABLE TCustomer (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    FirstName TEXT NULL,
    Sex INTEGER NOT NULL DEFAULT 0,
    Status INTEGER NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    Informations TEXT NULL,
    IDCategory INTEGER NOT NULL DEFAULT 0,
    CustomerType INTEGER NOT NULL DEFAULT 0,
    OrgName TEXT NULL,
    Picture BLOB NULL,
    IDLocation INTEGER NOT NULL,
    IDLoginInfos INTEGER NOT NULL
);

-- As TCustomer, with the vendor's pay scheme in a TPay row of its own.
CREATE TABLE TVendor (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    FirstName TEXT NULL,
    Sex INTEGER NOT NULL DEFAULT 0,
    Status INTEGER NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    Informations TEXT NULL,
    Picture BLOB NULL,
    IDCategory INTEGER NOT NULL DEFAULT 0,
    IDLocation INTEGER NOT NULL,
    IDLoginInfos INTEGER NOT NULL,
    IDPay INTEGER NOT NULL
);

-- Orders. Status holds the stored form of the delivery status (0 = delivered).
CREATE TABLE TOrder (
    ID INTEGER PRIMARY KEY NOT NULL,
    Time TEXT NULL,
    Date TEXT NULL,
    Location TEXT NULL,
    Informations TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    IDCustomer INTEGER NOT NULL DEFAULT 0,
    IDVendor INTEGER NOT NULL DEFAULT 0,
    IDDiscount INTEGER NOT NULL DEFAULT 0,
    DiscountAmount REAL NOT NULL DEFAULT 0,
    IDDeliveryAddress INTEGER NOT NULL DEFAULT 0,
    id_facture INTEGER NOT NULL DEFAULT 0
);

-- The lines of an order, read in ID order: the order of the lines.
CREATE TABLE TOrderItem (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDOrder INTEGER NOT NULL REFERENCES TOrder(ID),
    IDPLU INTEGER NOT NULL DEFAULT 0,
    IDProduct INTEGER NOT NULL DEFAULT 0,
    IDService INTEGER NOT NULL DEFAULT 0,
    Quantity REAL NOT NULL DEFAULT 0,
    IsOverrided INTEGER NOT NULL DEFAULT 0,
    OverrideAmount REAL NOT NULL DEFAULT 0,
    IDDiscount INTEGER NOT NULL DEFAULT 0,
    Amount REAL NOT NULL DEFAULT 0
);

CREATE INDEX TOrderItemByOrder ON TOrderItem (IDOrder);

-- The frozen tax rates of each line: IDItem is the line position in its order, counted
-- from 0; read in ID order, the order in which the line met its taxes.
CREATE TABLE TOrderItemTaxRates (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDOrder INTEGER NOT NULL REFERENCES TOrder(ID),
    IDItem INTEGER NOT NULL,
    IDTax INTEGER NOT NULL,
    Rate REAL NOT NULL DEFAULT 0
);

CREATE INDEX TOrderItemTaxRatesByOrder ON TOrderItemTaxRates (IDOrder);

-- PLUs. Prices in currency units; IDCategory is 0 when there is none; the button's look
-- is a TPOSButtonContent row of its own.
CREATE TABLE TPLU (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Informations TEXT NULL,
    PriceSold REAL NOT NULL DEFAULT 0,
    Status INTEGER NOT NULL DEFAULT 1,
    InCatalogue INTEGER NOT NULL DEFAULT 1,
    ExtraCosts REAL NOT NULL DEFAULT 0,
    SpecificID TEXT NULL,
    IDCategory INTEGER NOT NULL DEFAULT 0,
    Picture BLOB NULL,
    IDPOSButtonContent INTEGER NOT NULL
);

-- The taxes of a PLU, read in the order of ID, which is the order they were added.
CREATE TABLE TTaxPLU (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDPLU INTEGER NOT NULL REFERENCES TPLU(ID),
    IDTax INTEGER NOT NULL
);

CREATE INDEX TTaxPLUByPLU ON TTaxPLU (IDPLU);

-- The items of a PLU, read in ID order: the order of the items. Quantity in the
-- product's unit.
CREATE TABLE TPLUItem (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDPLU INTEGER NOT NULL REFERENCES TPLU(ID),
    IDProduct INTEGER NOT NULL DEFAULT 0,
    Quantity REAL NOT NULL DEFAULT 0
);

CREATE INDEX TPLUItemByPLU ON TPLUItem (IDPLU);

-- Product categories. IDParentCat is 0 for a top-level category.
CREATE TABLE TProductCat (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    IDParentCat INTEGER NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Picture BLOB NULL
);

-- PLU categories, as product categories.
CREATE TABLE TPLUCat (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    IDParentCat INTEGER NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Picture BLOB NULL
);

-- Services. Prices in currency units; Format 0 sells by the hour, 1 by the piece; the
-- button's look is a TPOSButtonContent row of its own.
CREATE TABLE TService (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Costs REAL NOT NULL DEFAULT 0,
    PriceSold REAL NOT NULL DEFAULT 0,
    Status INTEGER NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    Picture BLOB NULL,
    Format INTEGER NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    IDPOSButtonContent INTEGER NOT NULL
);

-- The taxes of a service, read in the order of ID, which is the order they were added.
CREATE TABLE TTaxService (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDService INTEGER NOT NULL REFERENCES TService(ID),
    IDTax INTEGER NOT NULL
);

CREATE INDEX TTaxServiceByService ON TTaxService (IDService);

-- Deliveries from suppliers. Status holds the stored form of the delivery status
-- (0 = delivered); IDSupplier is 0 when there is none; amounts in currency units.
CREATE TABLE TDelivery (
    ID INTEGER PRIMARY KEY NOT NULL,
    Time TEXT NULL,
    Date TEXT NULL,
    Location TEXT NULL,
    Informations TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    IDSupplier INTEGER NOT NULL DEFAULT 0,
    IsPaid INTEGER NOT NULL DEFAULT 0,
    ExtraCosts REAL NOT NULL DEFAULT 0
);

-- The lines of a delivery, read in ID order: the order of the lines. Amount is the unit
-- amount (not the line total); OverrideAmount is 0 while the price is not overridden.
CREATE TABLE TDeliveryItem (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDDelivery INTEGER NOT NULL REFERENCES TDelivery(ID),
    IDProduct INTEGER NOT NULL DEFAULT 0,
    Quantity REAL NOT NULL DEFAULT 0,
    IsOverrided INTEGER NOT NULL DEFAULT 0,
    OverrideAmount REAL NOT NULL DEFAULT 0,
    Amount REAL NOT NULL DEFAULT 0
);

CREATE INDEX TDeliveryItemByDelivery ON TDeliveryItem (IDDelivery);

-- The second delivery series, kept by database campaigns only: as TDelivery and
-- TDeliveryItem.
CREATE TABLE TDelivery2 (
    ID INTEGER PRIMARY KEY NOT NULL,
    Time TEXT NULL,
    Date TEXT NULL,
    Location TEXT NULL,
    Informations TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    IDSupplier INTEGER NOT NULL DEFAULT 0,
    IsPaid INTEGER NOT NULL DEFAULT 0,
    ExtraCosts REAL NOT NULL DEFAULT 0
);

CREATE TABLE TDelivery2Item (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDDelivery INTEGER NOT NULL REFERENCES TDelivery2(ID),
    IDProduct INTEGER NOT NULL DEFAULT 0,
    Quantity REAL NOT NULL DEFAULT 0,
    IsOverrided INTEGER NOT NULL DEFAULT 0,
    OverrideAmount REAL NOT NULL DEFAULT 0,
    Amount REAL NOT NULL DEFAULT 0
);

CREATE INDEX TDelivery2ItemByDelivery ON TDelivery2Item (IDDelivery);

-- Corrections of a product's stock: AdjustmentQuantity is signed, in the product's unit.
CREATE TABLE TStockAdjustment (
    ID INTEGER PRIMARY KEY NOT NULL,
    AdjustmentQuantity REAL NOT NULL DEFAULT 0,
    Date TEXT NULL,
    Informations TEXT NULL,
    IDProduct INTEGER NOT NULL DEFAULT 0
);

-- Customer and vendor categories: IDParentCat names the parent category of the same kind,
-- 0 at the top level; Status 1 is active.
CREATE TABLE TCustomerCat (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    IDParentCat INTEGER NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Picture BLOB NULL
);

CREATE TABLE TVendorCat (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    IDParentCat INTEGER NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Picture BLOB NULL
);

-- Suppliers. The address is a TLocation row of their own; Status 1 is active.
CREATE TABLE TSupplier (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Informations TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    Picture BLOB NULL,
    IDLocation INTEGER NOT NULL,
    ContactName TEXT NULL
);

-- Payment modes; Status 1 is active.
CREATE TABLE TPaymentMode (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    Picture BLOB NULL,
    Informations TEXT NULL
);

-- Money received from customers; amounts in currency units.
CREATE TABLE TPayment (
    ID INTEGER PRIMARY KEY NOT NULL,
    Amount REAL NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    IDCustomer INTEGER NOT NULL DEFAULT 0,
    IDPaymentMode INTEGER NOT NULL DEFAULT 0,
    Date TEXT NULL
);

-- Signed corrections of the money held in a payment mode.
CREATE TABLE TCashAdjustment (
    ID INTEGER PRIMARY KEY NOT NULL,
    Amount REAL NOT NULL DEFAULT 0,
    Date TEXT NULL,
    IDPaymentMode INTEGER NOT NULL DEFAULT 0,
    Informations TEXT NULL
);

-- ExpenseType: 0 selling, general and administrative, 1 research and development,
-- 2 extraordinary, 3 other; another number is kept as it is.
CREATE TABLE TExpense (
    ID INTEGER PRIMARY KEY NOT NULL,
    Amount REAL NOT NULL DEFAULT 0,
    Date TEXT NULL,
    IDPaymentMode INTEGER NOT NULL DEFAULT 0,
    ExpenseType INTEGER NOT NULL DEFAULT 0,
    Informations TEXT NULL
);

-- The giver is a customer (IDCustomer) or a donator (IDDonator); the other id is 0.
CREATE TABLE TDonation (
    ID INTEGER PRIMARY KEY NOT NULL,
    Amount REAL NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    IDCustomer INTEGER NOT NULL DEFAULT 0,
    IDDonator INTEGER NOT NULL DEFAULT 0,
    IDPaymentMode INTEGER NOT NULL DEFAULT 0,
    Date TEXT NULL
);

-- Sex: 0 unknown, 1 male, 2 female; Status 1 is active. The address is a TLocation row of
-- its own.
CREATE TABLE TDonator (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    FirstName TEXT NULL,
    Sex INTEGER NOT NULL DEFAULT 0,
    Status INTEGER NOT NULL DEFAULT 1,
    Picture BLOB NULL,
    Informations TEXT NULL,
    IDLocation INTEGER NOT NULL
);
-- The second order series, kept by database campaigns only: as TOrder without the invoice
-- number, TOrderItem and TOrderItemTaxRates.
CREATE TABLE TOrder2 (
    ID INTEGER PRIMARY KEY NOT NULL,
    Time TEXT NULL,
    Date TEXT NULL,
    Location TEXT NULL,
    Informations TEXT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    IDCustomer INTEGER NOT NULL DEFAULT 0,
    IDVendor INTEGER NOT NULL DEFAULT 0,
    IDDiscount INTEGER NOT NULL DEFAULT 0,
    DiscountAmount REAL NOT NULL DEFAULT 0,
    IDDeliveryAddress INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE TOrder2Item (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDOrder INTEGER NOT NULL REFERENCES TOrder2(ID),
    IDPLU INTEGER NOT NULL DEFAULT 0,
    IDProduct INTEGER NOT NULL DEFAULT 0,
    IDService INTEGER NOT NULL DEFAULT 0,
    Quantity REAL NOT NULL DEFAULT 0,
    IsOverrided INTEGER NOT NULL DEFAULT 0,
    OverrideAmount REAL NOT NULL DEFAULT 0,
    IDDiscount INTEGER NOT NULL DEFAULT 0,
    Amount REAL NOT NULL DEFAULT 0
);

CREATE INDEX TOrder2ItemByOrder ON TOrder2Item (IDOrder);

CREATE TABLE TOrder2ItemTaxRates (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDOrder INTEGER NOT NULL REFERENCES TOrder2(ID),
    IDItem INTEGER NOT NULL,
    IDTax INTEGER NOT NULL,
    Rate REAL NOT NULL DEFAULT 0
);

CREATE INDEX TOrder2ItemTaxRatesByOrder ON TOrder2ItemTaxRates (IDOrder);

-- Discounts. Type: 0 whole order, 1 by item. Password holds the MD5 digest of the password
-- (never the password); ExpirationDate is NULL for a discount that never expires. The
-- button's look is a TPOSButtonContent row of its own.
CREATE TABLE TDiscount (
    ID INTEGER PRIMARY KEY NOT NULL,
    Name TEXT NULL,
    Type INTEGER NOT NULL DEFAULT 0,
    Password TEXT NULL,
    HasPassword INTEGER NOT NULL DEFAULT 0,
    Status INTEGER NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    ExpirationDate TEXT NULL,
    Informations TEXT NULL,
    IDPOSButtonContent INTEGER NOT NULL DEFAULT 0
);

-- The lists of a discount, each read in ID order: the order of the list. Type of an
-- action or a trigger: 0 percentage, 1 fixed rebate, 2 price override; of a condition the
-- kind of requirement (0 order amount to 6 service).
CREATE TABLE TDiscountAction (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDDiscount INTEGER NOT NULL REFERENCES TDiscount(ID),
    IDPLU INTEGER NULL,
    IDPLUCat INTEGER NULL,
    IDProduct INTEGER NULL,
    IDProductCat INTEGER NULL,
    IDService INTEGER NULL,
    Type INTEGER NOT NULL DEFAULT 0,
    Percentage REAL NULL,
    FixedAmount REAL NULL,
    PriceOverride REAL NULL,
    IsValid INTEGER NOT NULL DEFAULT 1
);

CREATE INDEX TDiscountActionByDiscount ON TDiscountAction (IDDiscount);

CREATE TABLE TDiscountCondition (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDDiscount INTEGER NOT NULL REFERENCES TDiscount(ID),
    IDPLU INTEGER NULL,
    IDPLUCat INTEGER NULL,
    IDProduct INTEGER NULL,
    IDProductCat INTEGER NULL,
    IDService INTEGER NULL,
    Type INTEGER NOT NULL DEFAULT 0,
    MinAmount REAL NULL,
    MaxAmount REAL NULL,
    MinQuantity REAL NULL,
    MaxQuantity REAL NULL,
    IsValid INTEGER NOT NULL DEFAULT 1
);

CREATE INDEX TDiscountConditionByDiscount ON TDiscountCondition (IDDiscount);

CREATE TABLE TDiscountTrigger (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    IDDiscount INTEGER NOT NULL REFERENCES TDiscount(ID),
    Quantity REAL NOT NULL,
    IDPLU INTEGER NULL,
    IDProduct INTEGER NULL,
    IDService INTEGER NULL,
    HasDiscount INTEGER NOT NULL,
    Type INTEGER NOT NULL,
    Percentage REAL NULL,
    FixedAmount REAL NULL,
    PriceOverride REAL NULL
);

CREATE INDEX TDiscountTriggerByDiscount ON TDiscountTrigger (IDDiscount);

-- The web site's settings, one row per setting (IDs 0 to 18): written by the program,
-- read by the site's pages.
CREATE TABLE TPXN (
    ID INTEGER PRIMARY KEY NOT NULL,
    Value TEXT NULL
);

-- Messages that visitors leave on the web site; the program reads, counts and deletes them.
-- Priority: 0 normal, 1 high.
CREATE TABLE TMessage (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Flag INTEGER NOT NULL DEFAULT 0,
    Priority INTEGER NOT NULL DEFAULT 0,
    Author TEXT NULL,
    AuthorEmail TEXT NULL,
    SentAt TEXT NULL,
    Subject TEXT NULL,
    Text TEXT NULL
);


-- A closed accounting period: its whole record (dates, frozen totals and its objects).
CREATE TABLE TTimePeriod (
    ID INTEGER PRIMARY KEY NOT NULL,
    Data BLOB NULL
);

-- A product that an order line names cannot be deleted (IDProduct 0 names none, so it is
-- no foreign key). Opening a database adds this guard when it is missing.
CREATE TRIGGER fkd_TOrderItem_IDProduct_TProduct_ID BEFORE DELETE ON TProduct FOR EACH ROW BEGIN
    SELECT RAISE(ABORT, 'delete on table "TProduct" violates foreign key constraint "fkd_TOrderItem_IDProduct_TProduct_ID"')
    WHERE (SELECT IDProduct FROM TOrderItem WHERE IDProduct = OLD.ID) IS NOT NULL;
END;
