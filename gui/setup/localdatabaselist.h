#pragma once
#include <QListWidget>

#include <optional>

/** The local database campaigns of the local database folder, one entry per file "n.db",
 *  by increasing number; an entry shows the number and the campaign's stored name
 *  (LocalDatabases/Names). Other files and folders are not listed. */
class LocalDatabaseList : public QListWidget
{
    Q_OBJECT

public:
    explicit LocalDatabaseList(QWidget *p_parent = nullptr);

    /** Reads the folder again. */
    void reload();
    /** The number of the current entry; nothing without one. */
    std::optional<unsigned int> currentNumber() const;
    /** The entries' numbers, in list order. */
    QList<unsigned int> numbers() const;
};
