#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <vector>

/** How the object tables order their rows by one column's sort keys.
 *
 *  A key is read as a number when its text (QVariant::toString) converts whole with
 *  QString::toDouble (C locale) to a finite value; every other key is a text. Numbers go
 *  before texts, numbers by value, texts by QString's ordinal less-than (case-sensitive,
 *  by UTF-16 code unit). That is a strict weak ordering whatever the keys, so mixed columns
 *  sort too; within a column of numbers only, or of texts only, it is the plain order.
 *  Descending reverses it. Rows of equal keys keep their order. */
class RowOrder
{
public:
    struct Key
    {
        bool numeric = false;
        /** What a number sorts by. */
        double number = 0;
        /** What a text sorts by; a number has none. */
        QString text;
    };

    static Key keyOf(const QVariant &p_value);
    /** The key of a text, as keyOf(QVariant(p_text)) reads it; the usual texts (whole
     *  numbers, names, codes, dates) are read without a conversion to a number. */
    static Key keyOf(const QString &p_text);
    /** The key of a number, as keyOf(QVariant(p_number)) reads it. */
    static Key keyOf(double p_number);
    /** True when a goes before b in ascending order. */
    static bool lessThan(const Key &p_a, const Key &p_b);

    /** The positions 0 to n-1 of the keys, in the order their rows take; each key is read
     *  once. */
    static std::vector<int> order(const QList<QVariant> &p_keys, Qt::SortOrder p_order);
    static std::vector<int> order(const std::vector<Key> &p_keys, Qt::SortOrder p_order);
    /** The same for keys that are all numbers (finite), held without their keys' texts. */
    static std::vector<int> order(const std::vector<double> &p_numbers, Qt::SortOrder p_order);
};
