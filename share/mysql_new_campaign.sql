-- The first rows of a new MySQL (MariaDB) campaign, for a database made by hand: load
-- mysql_250.sql into an empty database, then this script (see the README, "Creating a MySQL
-- campaign"). They are the rows the program's own creation of a database campaign writes:
-- an empty address, the organisation "TEMP", no default permission, the placeholder
-- currency "Temp", an empty point-of-sale layout "MAIN", one row per object type (0 to 27)
-- in each table of per-type settings (ids start at 100), and the campaign row, created
-- today. Name, currency
-- and organisation are changed afterwards (the name with an UPDATE of TCampaign, the rest in
-- the program's campaign properties).

START TRANSACTION;

INSERT INTO TLocation (ID, Address, City, Country, Zipcode, Phone, Phone2, Cellphone, Fax, Email)
VALUES (1, '', '', '', '', '', '', '', '', '');

INSERT INTO TOrganization (ID, Name, WebsiteURL, Picture, IDLocation) VALUES (1, 'TEMP', NULL, NULL, 1);

INSERT INTO TPermissions (ID) VALUES (1);

INSERT INTO TCurrency (ID, Name, ISOCode, Sign, Decimals, SignPosition, Informations)
VALUES (1, 'Temp', 'TMP', 'T', 2, 0, NULL);

-- Categories: no category. DiscountScreen: the discount screen's category record, without
-- name, colour, cells or touches.
INSERT INTO TPOSLayout (ID, Name, RowCount, ColCount, CatCount, Categories, DiscountScreen)
VALUES (1, 'MAIN', 0, 0, 0, X'00000000', X'ffffffff00ffff00000000000000000000000000000000');

INSERT INTO TCustomIDs (ID, Value) VALUES
    (0, ''), (1, ''), (2, ''), (3, ''), (4, ''), (5, ''), (6, ''),
    (7, ''), (8, ''), (9, ''), (10, ''), (11, ''), (12, ''), (13, ''),
    (14, ''), (15, ''), (16, ''), (17, ''), (18, ''), (19, ''), (20, ''),
    (21, ''), (22, ''), (23, ''), (24, ''), (25, ''), (26, ''), (27, '');

INSERT INTO TBarcodeTypes (ID, Value) VALUES
    (0, 0), (1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (6, 0),
    (7, 0), (8, 0), (9, 0), (10, 0), (11, 0), (12, 0), (13, 0),
    (14, 0), (15, 0), (16, 0), (17, 0), (18, 0), (19, 0), (20, 0),
    (21, 0), (22, 0), (23, 0), (24, 0), (25, 0), (26, 0), (27, 0);

INSERT INTO TStartIDs (ID, Value) VALUES
    (0, 100), (1, 100), (2, 100), (3, 100), (4, 100), (5, 100), (6, 100),
    (7, 100), (8, 100), (9, 100), (10, 100), (11, 100), (12, 100), (13, 100),
    (14, 100), (15, 100), (16, 100), (17, 100), (18, 100), (19, 100), (20, 100),
    (21, 100), (22, 100), (23, 100), (24, 100), (25, 100), (26, 100), (27, 100);

INSERT INTO TCampaign (Name, ReportStyle, CreationDate, PXNState, AllowVendorLogin, AllowModifIfDelivered,
                       AllowNameModification, AllowIDModification, AllowSellingProducts, DBVersion,
                       IDPermissions, IDOrganization, IDPOSLayout, IDCurrency)
VALUES ('New campaign', NULL, CURRENT_DATE, 0, 0, 0, 0, 0, 0, 3, 1, 1, 1, 1);

COMMIT;
