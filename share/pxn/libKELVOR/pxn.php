<?php
// Shared by every page of the site: the campaign's database, its settings (TPXN) and the
// page frame. The program generates db_constants.php beside this file when it uploads
// the site; it holds the database's connection data and nothing else.
require_once __DIR__ . '/db_constants.php';

// Ids of the rows of TPXN, as the program writes them.
const PXN_ADMIN_EMAIL = 10;
const PXN_STYLE = 4;
const PXN_MAIN_PAGE = 5;
const PXN_ABOUT_PAGE = 6;
const PXN_PRODUCTS_PAGE = 7;
const PXN_ANONYMOUS_COMMENTS = 13;

const PXN_UNAVAILABLE = 'The site is not available at the moment.';

function pxn_database(): PDO
{
    static $database = null;
    if ($database === null) {
        // The campaign's own port: its server need not listen on MySQL's usual one.
        $port = defined('DB_PORT') && DB_PORT !== '' && DB_PORT !== '0' ? ';port=' . DB_PORT : '';
        $database = new PDO('mysql:host=' . DB_HOST . $port . ';dbname=' . DB_BASE . ';charset=utf8mb4',
                            DB_USER, DB_PASS,
                            [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
                             PDO::ATTR_EMULATE_PREPARES => false]);
    }
    return $database;
}

// The settings, read once per page: id => text; none when the database cannot be reached,
// nor while the campaign's web interface is switched off in the program.
function pxn_settings(): array
{
    static $settings = null;
    if ($settings === null) {
        $settings = [];
        try {
            $database = pxn_database();
            if ((int)$database->query('SELECT PXNState FROM TCampaign')->fetchColumn() === 0) {
                $GLOBALS['pxn_unavailable'] = true;
                return $settings;
            }
            foreach ($database->query('SELECT ID, Value FROM TPXN') as $row)
                $settings[(int)$row['ID']] = (string)$row['Value'];
        } catch (PDOException $error) {
            $GLOBALS['pxn_unavailable'] = true;
        }
    }
    return $settings;
}

// False once the database could not be reached, or the web interface is off: the page says
// so, with status 503.
function pxn_available(): bool
{
    pxn_settings();
    if (empty($GLOBALS['pxn_unavailable']))
        return true;
    http_response_code(503);
    return false;
}

function pxn_setting(int $id): string
{
    return pxn_settings()[$id] ?? '';
}

function pxn_flag(int $id): bool
{
    return pxn_setting($id) === 'true';
}

// Every text from the campaign or from visitors goes through here before it is shown.
function h(string $text): string
{
    return htmlspecialchars($text, ENT_QUOTES | ENT_SUBSTITUTE | ENT_HTML5, 'UTF-8');
}

function pxn_paragraphs(string $text): string
{
    return nl2br(h($text), false);
}

// Only the styles that the site carries; a name from the settings is never a path.
function pxn_style(): string
{
    $style = pxn_setting(PXN_STYLE);
    return preg_match('/^[A-Za-z0-9_-]+$/', $style) && is_dir(__DIR__ . '/../styles/' . $style)
        ? $style : 'default';
}

function pxn_header(string $title): void
{
    header('Content-Type: text/html; charset=utf-8');
    header('X-Content-Type-Options: nosniff');
    echo "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n",
         '<title>', h($title), "</title>\n",
         '<link rel="stylesheet" href="styles/', h(pxn_style()), "/style.css\">\n",
         "</head>\n<body>\n<nav>",
         '<a href="index.php">Home</a> <a href="products.php">Products</a> ',
         '<a href="about.php">About Us</a> <a href="messages.php">Leave a message</a>',
         "</nav>\n<main>\n<h1>", h($title), "</h1>\n";
}

function pxn_footer(): void
{
    $email = pxn_setting(PXN_ADMIN_EMAIL);
    echo "</main>\n<footer>";
    if ($email !== '')
        echo 'Webmaster: <a href="mailto:', h($email), '">', h($email), '</a>';
    echo "</footer>\n</body>\n</html>\n";
}

// A page that shows one text of the settings.
function pxn_text_page(string $title, int $id): void
{
    $text = pxn_available() ? pxn_setting($id) : PXN_UNAVAILABLE;
    pxn_header($title);
    echo '<p>', pxn_paragraphs($text), "</p>\n";
    pxn_footer();
}
