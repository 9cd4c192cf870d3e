<?php
require_once __DIR__ . '/libKELVOR/pxn.php';
pxn_text_page('Products', PXN_PRODUCTS_PAGE);
