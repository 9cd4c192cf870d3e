<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zz">
<context>
    <name>MainWindow</name>
    <message>
        <source>F2</source>
        <comment>Manage customers shorcut</comment>
        <translation>Ctrl+F12</translation>
    </message>
</context>
</TS>
