#pragma once
#include "exchange/batchmodifypanel.h"

#include <QList>

/** One row of the modify panel: its label, editor and, for a choice box, what it lists. */
struct BatchRow
{
    const char *label;
    BatchField field;
    /** The kind of `fillChoiceComboBox`; -1: the paid states; -2: no choice box. */
    int kind = -2;
};

/** One check of the modify panel, made when its field is enabled. */
struct BatchCheck
{
    enum Kind {
        EmptyText,        // the text has no character
        NegativeAmount,   // the amount is below 0
        ZeroAmount,       // question: the amount is 0
        LowerAmount,      // question, with `other` enabled too: the amount is below other's
        NotPositive,      // the quantity is 0 or below
        NegativeQuantity, // the quantity is below 0
        NoEntry,          // the box has no current entry
        InvalidDate
    };
    Kind kind;
    BatchField field;
    const char *message;
    BatchField other = BatchField::Name;
};

/** What the modify panel does for one object type: its rows, its checks in order and how
 *  the enabled values are written into an object. */
struct BatchFields
{
    KELVOR::ObjectType type;
    QList<BatchRow> rows;
    QList<BatchCheck> checks;
    void (*write)(KELVOR::CampaignObject &p_object, const BatchModifyPanel &p_panel);

    /** The fields of the type; null for a type batch processing does not take. */
    static const BatchFields *of(KELVOR::ObjectType p_type);
};
