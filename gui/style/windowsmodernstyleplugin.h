#pragma once
#include <QStylePlugin>

/** Makes the application style under the key "WindowsModernStyle", in either spelling;
 *  linked into the program (Q_IMPORT_PLUGIN), never loaded from a file. */
class WindowsModernStylePlugin : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "windowsmodernstyle.json")

public:
    /** A new style, owned by the caller, for "windowsmodernstyle" or "WindowsModernStyle";
     *  null for any other key. */
    QStyle *create(const QString &key) override;
};
