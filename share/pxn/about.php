<?php
require_once __DIR__ . '/libKELVOR/pxn.php';
pxn_text_page('About Us', PXN_ABOUT_PAGE);
