<?php
// Visitors leave their messages here; the program reads, counts and deletes them (TMessage).
require_once __DIR__ . '/libKELVOR/pxn.php';

const MAX_FIELD = 200;
const MAX_TEXT = 10000;

// A visitor's field, at most $max characters of UTF-8. Stock PHP has no mbstring: bytes
// that are no UTF-8 become U+FFFD (htmlspecialchars does that), and PCRE counts characters.
function field(string $name, int $max): string
{
    $value = isset($_POST[$name]) && is_string($_POST[$name]) ? trim($_POST[$name]) : '';
    $flags = ENT_QUOTES | ENT_SUBSTITUTE | ENT_HTML5;
    $value = htmlspecialchars_decode(htmlspecialchars($value, $flags, 'UTF-8'), $flags);
    return preg_match('/^.{0,' . $max . '}/su', $value, $kept) === 1 ? $kept[0] : '';
}

$notice = '';
$author = field('author', MAX_FIELD);
$email = field('email', MAX_FIELD);
$subject = field('subject', MAX_FIELD);
$text = field('text', MAX_TEXT);

$anonymous = pxn_flag(PXN_ANONYMOUS_COMMENTS);
try {
    if (!pxn_available()) {
        $notice = PXN_UNAVAILABLE;
    } elseif ($_SERVER['REQUEST_METHOD'] === 'POST') {
        if ($subject === '' || $text === '') {
            $notice = 'Please write a subject and a message.';
        } elseif (!$anonymous && ($author === '' || $email === '')) {
            $notice = 'Please give your name and your e-mail address.';
        } elseif ($email !== '' && filter_var($email, FILTER_VALIDATE_EMAIL) === false) {
            $notice = 'This e-mail address is not valid.';
        } else {
            $insert = pxn_database()->prepare(
                'INSERT INTO TMessage (Flag, Priority, Author, AuthorEmail, SentAt, Subject, Text) '
                . 'VALUES (0, 0, :author, :email, :sent, :subject, :text)');
            $insert->execute([':author' => $author === '' ? 'Anonymous' : $author, ':email' => $email,
                              ':sent' => date('Y-m-d H:i:s'), ':subject' => $subject, ':text' => $text]);
            $notice = 'Thank you, your message has been sent.';
            $author = $email = $subject = $text = '';
        }
    }
} catch (PDOException $error) {
    http_response_code(503);
    $notice = PXN_UNAVAILABLE;
}

pxn_header('Leave a message');
if ($notice !== '')
    echo '<p class="notice">', h($notice), "</p>\n";
?>
<form method="post" action="messages.php">
<label>Name<?= $anonymous ? ' (optional)' : '' ?> <input name="author" maxlength="<?= MAX_FIELD ?>" value="<?= h($author) ?>"></label>
<label>E-mail<?= $anonymous ? ' (optional)' : '' ?> <input name="email" type="email" maxlength="<?= MAX_FIELD ?>" value="<?= h($email) ?>"></label>
<label>Subject <input name="subject" maxlength="<?= MAX_FIELD ?>" value="<?= h($subject) ?>"></label>
<label>Message <textarea name="text" rows="8" maxlength="<?= MAX_TEXT ?>"><?= h($text) ?></textarea></label>
<button type="submit">Send</button>
</form>
<?php
pxn_footer();
