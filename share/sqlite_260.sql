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
