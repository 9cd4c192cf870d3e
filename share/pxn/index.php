<?php
require_once __DIR__ . '/libKELVOR/pxn.php';
pxn_text_page('Welcome', PXN_MAIN_PAGE);
