<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>Austranian dollar</source>
        <translation>Australian dollar</translation>
    </message>
    <message>
        <source>Delivery2</source>
        <translation>Second-Series Delivery</translation>
    </message>
    <message>
        <source>Error %1 : FTP connexion error.</source>
        <translation>Error %1 : FTP connection error.</translation>
    </message>
    <message>
        <source>Lenght</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>No error occured.</source>
        <translation>No error occurred.</translation>
    </message>
    <message>
        <source>Order2</source>
        <translation>Second-Series Order</translation>
    </message>
</context>
</TS>
