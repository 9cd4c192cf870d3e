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
    -- Moved on by one in every change a program makes: a program writes only over the
    -- revision it read, so that two programs never overwrite each other unseen.
    Revision BIGINT NOT NULL DEFAULT 0,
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

-- Password holds the MD5 digest of the password, never the password itself.
CREATE TABLE TLoginInfos (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Login TEXT NULL,
    Password TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Amounts in whole currency units, percentages in percent.
CREATE TABLE TPay (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    HourlyRate DOUBLE NOT NULL DEFAULT 0,
    NumberOfHours DOUBLE NOT NULL DEFAULT 0,
    BaseSalary DOUBLE NOT NULL DEFAULT 0,
    OwnGrossSalesPercentage DOUBLE NOT NULL DEFAULT 0,
    OwnProfitsPercentage DOUBLE NOT NULL DEFAULT 0,
    AllGrossSalesPercentage DOUBLE NOT NULL DEFAULT 0,
    AmountOnEachOwnProduct DOUBLE NOT NULL DEFAULT 0,
    AmountOnEachOwnOrder DOUBLE NOT NULL DEFAULT 0,
    AmountOnEachProduct DOUBLE NOT NULL DEFAULT 0,
    AmountOnEachOrder DOUBLE NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- BackgroundColor holds the colour's name ("#rrggbb"); Picture the picture blob.
CREATE TABLE TPOSButtonContent (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    TextLine1 TEXT NULL,
    TextLine2 TEXT NULL,
    BackgroundColor TEXT NULL,
    Picture LONGBLOB NULL,
    ButtonStyle INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- TypeUser: 0 Admin, 1 User, 2 Visitor. The login and the flags are rows of their own.
CREATE TABLE TUser (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    FirstName TEXT NULL,
    TypeUser INT UNSIGNED NOT NULL DEFAULT 2,
    Informations TEXT NULL,
    Picture LONGBLOB NULL,
    IDPermissions INT UNSIGNED NOT NULL,
    IDLoginInfos INT UNSIGNED NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Rate in percent; Abbreviation holds the tax's one letter.
CREATE TABLE TTax (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Abbreviation TEXT NULL,
    Rate DOUBLE NOT NULL DEFAULT 0,
    DefaultSelected TINYINT(1) NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Status TINYINT(1) NOT NULL DEFAULT 1
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Prices in currency units, quantities in the product's unit (IDUnit; the default units,
-- ids 1000 and up, have no row). IDCategory and IDSupplier are 0 when there is none;
-- SupplierID is the product's code at its supplier.
CREATE TABLE TProduct (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    BasePrice DOUBLE NOT NULL DEFAULT 0,
    PriceSold DOUBLE NOT NULL DEFAULT 0,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    SupplierID TEXT NULL,
    Picture LONGBLOB NULL,
    Informations TEXT NULL,
    IDCategory INT UNSIGNED NOT NULL DEFAULT 0,
    IDSupplier INT UNSIGNED NOT NULL DEFAULT 0,
    IDUnit INT UNSIGNED NOT NULL DEFAULT 1000,
    StdDelQuantity DOUBLE NOT NULL DEFAULT 1,
    CanBeSold TINYINT(1) NOT NULL DEFAULT 0,
    StdSellingQuantity DOUBLE NOT NULL DEFAULT 1,
    BeginOfPeriodStock DOUBLE NOT NULL DEFAULT 0,
    SecurityStock DOUBLE NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The taxes of a product, read in the order of ID, which is the order they were added.
CREATE TABLE TTaxProduct (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDProduct INT UNSIGNED NOT NULL,
    IDTax INT UNSIGNED NOT NULL,
    UNIQUE (IDProduct, IDTax),
    FOREIGN KEY (IDProduct) REFERENCES TProduct(ID),
    FOREIGN KEY (IDTax) REFERENCES TTax(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Sex: 0 unknown, 1 male, 2 female; Status 1 is active; CustomerType 0 or 1. The address
-- and the login (password as its MD5 digest) are rows of their own. IDCategory is 0 when
-- there is none.
CREATE TABLE TCustomer (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    FirstName TEXT NULL,
    Sex INT UNSIGNED NOT NULL DEFAULT 0,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    Informations TEXT NULL,
    IDCategory INT UNSIGNED NOT NULL DEFAULT 0,
    CustomerType INT UNSIGNED NOT NULL DEFAULT 0,
    OrgName TEXT NULL,
    Picture LONGBLOB NULL,
    IDLocation INT UNSIGNED NOT NULL,
    IDLoginInfos INT UNSIGNED NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- As TCustomer, with the vendor's pay scheme in a TPay row of its own.
CREATE TABLE TVendor (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    FirstName TEXT NULL,
    Sex INT UNSIGNED NOT NULL DEFAULT 0,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    Informations TEXT NULL,
    Picture LONGBLOB NULL,
    IDCategory INT UNSIGNED NOT NULL DEFAULT 0,
    IDLocation INT UNSIGNED NOT NULL,
    IDLoginInfos INT UNSIGNED NOT NULL,
    IDPay INT UNSIGNED NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Orders. Status holds the stored form of the delivery status (0 = delivered). The time
-- keeps its milliseconds.
CREATE TABLE TOrder (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Time TIME(3) NULL,
    Date DATE NULL,
    Location TEXT NULL,
    Informations TEXT NULL,
    Status INT NOT NULL DEFAULT 1,
    IDCustomer INT UNSIGNED NOT NULL DEFAULT 0,
    IDVendor INT UNSIGNED NOT NULL DEFAULT 0,
    IDDiscount INT UNSIGNED NOT NULL DEFAULT 0,
    DiscountAmount DOUBLE NOT NULL DEFAULT 0,
    IDDeliveryAddress INT UNSIGNED NOT NULL DEFAULT 0,
    id_facture INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The lines of an order, read in ID order: the order of the lines.
CREATE TABLE TOrderItem (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDOrder INT UNSIGNED NOT NULL,
    IDPLU INT UNSIGNED NOT NULL DEFAULT 0,
    IDProduct INT UNSIGNED NOT NULL DEFAULT 0,
    IDService INT UNSIGNED NOT NULL DEFAULT 0,
    Quantity DOUBLE NOT NULL DEFAULT 0,
    IsOverrided TINYINT(1) NOT NULL DEFAULT 0,
    OverrideAmount DOUBLE NOT NULL DEFAULT 0,
    IDDiscount INT UNSIGNED NOT NULL DEFAULT 0,
    Amount DOUBLE NOT NULL DEFAULT 0,
    FOREIGN KEY (IDOrder) REFERENCES TOrder(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The frozen tax rates of each line: IDItem is the line position in its order, counted
-- from 0; read in ID order, the order in which the line met its taxes.
CREATE TABLE TOrderItemTaxRates (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDOrder INT UNSIGNED NOT NULL,
    IDItem INT UNSIGNED NOT NULL,
    IDTax INT UNSIGNED NOT NULL,
    Rate DOUBLE NOT NULL DEFAULT 0,
    FOREIGN KEY (IDOrder) REFERENCES TOrder(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- PLUs. Prices in currency units; IDCategory is 0 when there is none; the button's look
-- is a TPOSButtonContent row of its own.
CREATE TABLE TPLU (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Informations TEXT NULL,
    PriceSold DOUBLE NOT NULL DEFAULT 0,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    InCatalogue TINYINT(1) NOT NULL DEFAULT 1,
    ExtraCosts DOUBLE NOT NULL DEFAULT 0,
    SpecificID TEXT NULL,
    IDCategory INT UNSIGNED NOT NULL DEFAULT 0,
    Picture LONGBLOB NULL,
    IDPOSButtonContent INT UNSIGNED NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The taxes of a PLU, read in the order of ID, which is the order they were added.
CREATE TABLE TTaxPLU (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDPLU INT UNSIGNED NOT NULL,
    IDTax INT UNSIGNED NOT NULL,
    FOREIGN KEY (IDPLU) REFERENCES TPLU(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The items of a PLU, read in ID order: the order of the items. Quantity in the
-- product's unit.
CREATE TABLE TPLUItem (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDPLU INT UNSIGNED NOT NULL,
    IDProduct INT UNSIGNED NOT NULL DEFAULT 0,
    Quantity DOUBLE NOT NULL DEFAULT 0,
    FOREIGN KEY (IDPLU) REFERENCES TPLU(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Product categories. IDParentCat is 0 for a top-level category.
CREATE TABLE TProductCat (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    IDParentCat INT UNSIGNED NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Picture LONGBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- PLU categories, as product categories.
CREATE TABLE TPLUCat (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    IDParentCat INT UNSIGNED NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Picture LONGBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Services. Prices in currency units; Format 0 sells by the hour, 1 by the piece; the
-- button's look is a TPOSButtonContent row of its own.
CREATE TABLE TService (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Costs DOUBLE NOT NULL DEFAULT 0,
    PriceSold DOUBLE NOT NULL DEFAULT 0,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    Picture LONGBLOB NULL,
    Format INT UNSIGNED NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    IDPOSButtonContent INT UNSIGNED NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The taxes of a service, read in the order of ID, which is the order they were added.
CREATE TABLE TTaxService (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDService INT UNSIGNED NOT NULL,
    IDTax INT UNSIGNED NOT NULL,
    FOREIGN KEY (IDService) REFERENCES TService(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Deliveries from suppliers. Status holds the stored form of the delivery status
-- (0 = delivered); IDSupplier is 0 when there is none; amounts in currency units. The
-- time keeps its milliseconds.
CREATE TABLE TDelivery (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Time TIME(3) NULL,
    Date DATE NULL,
    Location TEXT NULL,
    Informations TEXT NULL,
    Status INT NOT NULL DEFAULT 1,
    IDSupplier INT UNSIGNED NOT NULL DEFAULT 0,
    IsPaid TINYINT(1) NOT NULL DEFAULT 0,
    ExtraCosts DOUBLE NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The lines of a delivery, read in ID order: the order of the lines. Amount is the unit
-- amount (not the line total); OverrideAmount is 0 while the price is not overridden.
CREATE TABLE TDeliveryItem (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDDelivery INT UNSIGNED NOT NULL,
    IDProduct INT UNSIGNED NOT NULL DEFAULT 0,
    Quantity DOUBLE NOT NULL DEFAULT 0,
    IsOverrided TINYINT(1) NOT NULL DEFAULT 0,
    OverrideAmount DOUBLE NOT NULL DEFAULT 0,
    Amount DOUBLE NOT NULL DEFAULT 0,
    FOREIGN KEY (IDDelivery) REFERENCES TDelivery(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The second delivery series, kept by database campaigns only: as TDelivery and
-- TDeliveryItem.
CREATE TABLE TDelivery2 (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Time TIME(3) NULL,
    Date DATE NULL,
    Location TEXT NULL,
    Informations TEXT NULL,
    Status INT NOT NULL DEFAULT 1,
    IDSupplier INT UNSIGNED NOT NULL DEFAULT 0,
    IsPaid TINYINT(1) NOT NULL DEFAULT 0,
    ExtraCosts DOUBLE NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TDelivery2Item (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDDelivery INT UNSIGNED NOT NULL,
    IDProduct INT UNSIGNED NOT NULL DEFAULT 0,
    Quantity DOUBLE NOT NULL DEFAULT 0,
    IsOverrided TINYINT(1) NOT NULL DEFAULT 0,
    OverrideAmount DOUBLE NOT NULL DEFAULT 0,
    Amount DOUBLE NOT NULL DEFAULT 0,
    FOREIGN KEY (IDDelivery) REFERENCES TDelivery2(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Corrections of a product's stock: AdjustmentQuantity is signed, in the product's unit.
CREATE TABLE TStockAdjustment (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    AdjustmentQuantity DOUBLE NOT NULL DEFAULT 0,
    Date DATE NULL,
    Informations TEXT NULL,
    IDProduct INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Customer and vendor categories: IDParentCat names the parent category of the same kind,
-- 0 at the top level; Status 1 is active.
CREATE TABLE TCustomerCat (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    IDParentCat INT UNSIGNED NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Picture LONGBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TVendorCat (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    IDParentCat INT UNSIGNED NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    Picture LONGBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Suppliers. The address is a TLocation row of their own; Status 1 is active.
CREATE TABLE TSupplier (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Informations TEXT NULL,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    Picture LONGBLOB NULL,
    IDLocation INT UNSIGNED NOT NULL,
    ContactName TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Payment modes; Status 1 is active.
CREATE TABLE TPaymentMode (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    Picture LONGBLOB NULL,
    Informations TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Money received from customers; amounts in currency units.
CREATE TABLE TPayment (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Amount DOUBLE NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    IDCustomer INT UNSIGNED NOT NULL DEFAULT 0,
    IDPaymentMode INT UNSIGNED NOT NULL DEFAULT 0,
    Date DATE NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Signed corrections of the money held in a payment mode.
CREATE TABLE TCashAdjustment (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Amount DOUBLE NOT NULL DEFAULT 0,
    Date DATE NULL,
    IDPaymentMode INT UNSIGNED NOT NULL DEFAULT 0,
    Informations TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ExpenseType: 0 selling, general and administrative, 1 research and development,
-- 2 extraordinary, 3 other; another number is kept as it is.
CREATE TABLE TExpense (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Amount DOUBLE NOT NULL DEFAULT 0,
    Date DATE NULL,
    IDPaymentMode INT UNSIGNED NOT NULL DEFAULT 0,
    ExpenseType INT NOT NULL DEFAULT 0,
    Informations TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The giver is a customer (IDCustomer) or a donator (IDDonator); the other id is 0.
CREATE TABLE TDonation (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Amount DOUBLE NOT NULL DEFAULT 0,
    Informations TEXT NULL,
    IDCustomer INT UNSIGNED NOT NULL DEFAULT 0,
    IDDonator INT UNSIGNED NOT NULL DEFAULT 0,
    IDPaymentMode INT UNSIGNED NOT NULL DEFAULT 0,
    Date DATE NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Sex: 0 unknown, 1 male, 2 female; Status 1 is active. The address is a TLocation row of
-- its own.
CREATE TABLE TDonator (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    FirstName TEXT NULL,
    Sex INT UNSIGNED NOT NULL DEFAULT 0,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    Picture LONGBLOB NULL,
    Informations TEXT NULL,
    IDLocation INT UNSIGNED NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The second order series, kept by database campaigns only: as TOrder without the invoice
-- number, TOrderItem and TOrderItemTaxRates.
CREATE TABLE TOrder2 (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Time TIME(3) NULL,
    Date DATE NULL,
    Location TEXT NULL,
    Informations TEXT NULL,
    Status INT NOT NULL DEFAULT 1,
    IDCustomer INT UNSIGNED NOT NULL DEFAULT 0,
    IDVendor INT UNSIGNED NOT NULL DEFAULT 0,
    IDDiscount INT UNSIGNED NOT NULL DEFAULT 0,
    DiscountAmount DOUBLE NOT NULL DEFAULT 0,
    IDDeliveryAddress INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TOrder2Item (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDOrder INT UNSIGNED NOT NULL,
    IDPLU INT UNSIGNED NOT NULL DEFAULT 0,
    IDProduct INT UNSIGNED NOT NULL DEFAULT 0,
    IDService INT UNSIGNED NOT NULL DEFAULT 0,
    Quantity DOUBLE NOT NULL DEFAULT 0,
    IsOverrided TINYINT(1) NOT NULL DEFAULT 0,
    OverrideAmount DOUBLE NOT NULL DEFAULT 0,
    IDDiscount INT UNSIGNED NOT NULL DEFAULT 0,
    Amount DOUBLE NOT NULL DEFAULT 0,
    FOREIGN KEY (IDOrder) REFERENCES TOrder2(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TOrder2ItemTaxRates (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDOrder INT UNSIGNED NOT NULL,
    IDItem INT UNSIGNED NOT NULL,
    IDTax INT UNSIGNED NOT NULL,
    Rate DOUBLE NOT NULL DEFAULT 0,
    FOREIGN KEY (IDOrder) REFERENCES TOrder2(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Discounts. Type: 0 whole order, 1 by item. Password holds the MD5 digest of the password
-- (never the password); ExpirationDate is NULL for a discount that never expires. The
-- button's look is a TPOSButtonContent row of its own.
CREATE TABLE TDiscount (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name TEXT NULL,
    Type INT NOT NULL DEFAULT 0,
    Password TEXT NULL,
    HasPassword TINYINT(1) NOT NULL DEFAULT 0,
    Status TINYINT(1) NOT NULL DEFAULT 1,
    SpecificID TEXT NULL,
    ExpirationDate DATE NULL,
    Informations TEXT NULL,
    IDPOSButtonContent INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The lists of a discount, each read in ID order: the order of the list. Type of an
-- action or a trigger: 0 percentage, 1 fixed rebate, 2 price override; of a condition the
-- kind of requirement (0 order amount to 6 service).
CREATE TABLE TDiscountAction (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDDiscount INT UNSIGNED NOT NULL,
    IDPLU INT UNSIGNED NULL,
    IDPLUCat INT UNSIGNED NULL,
    IDProduct INT UNSIGNED NULL,
    IDProductCat INT UNSIGNED NULL,
    IDService INT UNSIGNED NULL,
    Type INT NOT NULL DEFAULT 0,
    Percentage DOUBLE NULL,
    FixedAmount DOUBLE NULL,
    PriceOverride DOUBLE NULL,
    IsValid TINYINT(1) NOT NULL DEFAULT 1,
    FOREIGN KEY (IDDiscount) REFERENCES TDiscount(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TDiscountCondition (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDDiscount INT UNSIGNED NOT NULL,
    IDPLU INT UNSIGNED NULL,
    IDPLUCat INT UNSIGNED NULL,
    IDProduct INT UNSIGNED NULL,
    IDProductCat INT UNSIGNED NULL,
    IDService INT UNSIGNED NULL,
    Type INT NOT NULL DEFAULT 0,
    MinAmount DOUBLE NULL,
    MaxAmount DOUBLE NULL,
    MinQuantity DOUBLE NULL,
    MaxQuantity DOUBLE NULL,
    IsValid TINYINT(1) NOT NULL DEFAULT 1,
    FOREIGN KEY (IDDiscount) REFERENCES TDiscount(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE TDiscountTrigger (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IDDiscount INT UNSIGNED NOT NULL,
    Quantity DOUBLE NOT NULL,
    IDPLU INT UNSIGNED NULL,
    IDProduct INT UNSIGNED NULL,
    IDService INT UNSIGNED NULL,
    HasDiscount TINYINT(1) NOT NULL,
    Type INT NOT NULL,
    Percentage DOUBLE NULL,
    FixedAmount DOUBLE NULL,
    PriceOverride DOUBLE NULL,
    CONSTRAINT FK_DiscountTrigger_Discount FOREIGN KEY (IDDiscount) REFERENCES TDiscount(ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The web site's settings, one row per setting (IDs 0 to 18): written by the program,
-- read by the site's pages.
CREATE TABLE TPXN (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Value TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Messages that visitors leave on the web site; the program reads, counts and deletes them.
-- Priority: 0 normal, 1 high.
CREATE TABLE TMessage (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Flag TINYINT(1) NOT NULL DEFAULT 0,
    Priority INT NOT NULL DEFAULT 0,
    Author TEXT NULL,
    AuthorEmail TEXT NULL,
    SentAt DATETIME NULL,
    Subject TEXT NULL,
    Text TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A closed accounting period: its whole record (dates, frozen totals and its objects).
CREATE TABLE TTimePeriod (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Data LONGBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
