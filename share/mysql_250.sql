-- Schema of a MySQL (MariaDB) campaign database.
--
-- Run by CampaignDatabase::createDatabase, one statement at a time: statements end with
-- ";" outside quotes and comments. Every table of the campaign is created here; a change
-- to a class's rows changes this script and sqlite_260.sql alike.
-- InnoDB everywhere, so that the program's multi-statement writes run in transactions.
-- Texts and pictures accept NULL: the program binds a null text as NULL.

-- The campaign's settings: exactly one row, without an id.
CREATE TABLE TCampaign (
    Name TEXT NULL,
    ReportStyle TEXT NULL,
    CreationDate DATE NULL,
    PXNState TINYINT(1) NOT NULL DEFAULT 0,
    AllowVendorLogin TINYINT(1) NOT NULL DEFAULT 0,
    AllowModifIfDelivered TINYINT(1) NOT NULL DEFAULT 0,
    AllowNameModification TINYINT(1) NOT NULL DEFAULT 0,
    AllowIDModification TINYINT(1) NOT NULL DEFAULT 0,
    AllowSellingProducts TINYINT(1) NOT NULL DEFAULT 0,
    DBVersion INT NOT NULL DEFAULT 0,
    IDPermissions INT UNSIGNED NOT NULL,
    IDOrganization INT UNSIGNED NOT NULL,
    IDPOSLayout INT UNSIGNED NOT NULL,
    IDCurrency INT UNSIGNED NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TOrganization (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    WebsiteURL TEXT NULL,
    Picture LONGBLOB NULL,
    IDLocation INT UNSIGNED NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Categories and DiscountScreen hold category records of the point-of-sale layout.
CREATE TABLE TPOSLayout (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    RowCount INT UNSIGNED NOT NULL DEFAULT 0,
    ColCount INT UNSIGNED NOT NULL DEFAULT 0,
    CatCount INT UNSIGNED NOT NULL DEFAULT 0,
    Categories LONGBLOB NULL,
    DiscountScreen LONGBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TCurrency (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    ISOCode TEXT NULL,
    Sign TEXT NULL,
    Decimals INT UNSIGNED NOT NULL DEFAULT 2,
    SignPosition INT NOT NULL DEFAULT 0,
    Informations TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per object type (ID 0 to 27) in each of the three tables below.
CREATE TABLE TCustomIDs (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Value TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TBarcodeTypes (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Value INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TStartIDs (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Value INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Read in insertion order, which the id keeps.
CREATE TABLE TLoginLogs (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Log TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Precision is a reserved word of MySQL: every statement names it `Precision`.
CREATE TABLE TUnit (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Abbreviation TEXT NULL,
    Type INT UNSIGNED NOT NULL DEFAULT 0,
    Factor DOUBLE NOT NULL DEFAULT 1,
    Informations TEXT NULL,
    `Precision` INT NOT NULL DEFAULT 4
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Rows shared by the objects that carry them; the owner keeps the row id, never 0.
CREATE TABLE TLocation (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Address TEXT NULL,
    City TEXT NULL,
    Country TEXT NULL,
    Zipcode TEXT NULL,
    Phone TEXT NULL,
    Phone2 TEXT NULL,
    Cellphone TEXT NULL,
    Fax TEXT NULL,
    Email TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TPermissions (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ManageCustomers TINYINT(1) NOT NULL DEFAULT 0,
    ManageVendors TINYINT(1) NOT NULL DEFAULT 0,
    ManageProducts TINYINT(1) NOT NULL DEFAULT 0,
    ManageCustomerCats TINYINT(1) NOT NULL DEFAULT 0,
    ManageVendorCats TINYINT(1) NOT NULL DEFAULT 0,
    ManageProductCats TINYINT(1) NOT NULL DEFAULT 0,
    AddModifyOrders TINYINT(1) NOT NULL DEFAULT 0,
    DeleteOrders TINYINT(1) NOT NULL DEFAULT 0,
    ManagePayments TINYINT(1) NOT NULL DEFAULT 0,
    ManagePaymentModes TINYINT(1) NOT NULL DEFAULT 0,
    ManageSuppliers TINYINT(1) NOT NULL DEFAULT 0,
    ManageTaxes TINYINT(1) NOT NULL DEFAULT 0,
    ManageDeliveries TINYINT(1) NOT NULL DEFAULT 0,
    ManageStockAdjustments TINYINT(1) NOT NULL DEFAULT 0,
    ManageCashAdjustments TINYINT(1) NOT NULL DEFAULT 0,
    ManageVendorPay TINYINT(1) NOT NULL DEFAULT 0,
    ManagePLUs TINYINT(1) NOT NULL DEFAULT 0,
    ManagePLUCats TINYINT(1) NOT NULL DEFAULT 0,
    ManageDiscounts TINYINT(1) NOT NULL DEFAULT 0,
    ManageServices TINYINT(1) NOT NULL DEFAULT 0,
    ManageDonations TINYINT(1) NOT NULL DEFAULT 0,
    ManageDonators TINYINT(1) NOT NULL DEFAULT 0,
    EditPOSLayout TINYINT(1) NOT NULL DEFAULT 0,
    ManageExpenses TINYINT(1) NOT NULL DEFAULT 0,
    AllowPriceOverride TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
