#pragma once
#include "foundation/numberrule.h"

#include <QValidator>

/** Judges the text of an amount field by the reading rule of typed numbers (NumberRule),
 *  with a number of decimals and a range. A text the rule takes is Acceptable; every other
 *  is Intermediate, never Invalid: no key is dropped or rewritten while the person types, so
 *  that what was typed stays to be read, or refused in words, when the field is left. */
class AmountValidator : public QValidator
{
    Q_OBJECT

public:
    AmountValidator(int p_decimals, double p_bottom, double p_top, QObject *p_parent = nullptr);

    /** -1: any number of decimals. */
    void setDecimals(int p_decimals) { m_rule.setDecimals(p_decimals); }
    void setBottom(double p_bottom) { m_rule.setBottom(p_bottom); }
    void setTop(double p_top) { m_rule.setTop(p_top); }
    double bottom() const { return m_rule.bottom(); }
    double top() const { return m_rule.top(); }
    const NumberRule &rule() const { return m_rule; }

    State validate(QString &p_input, int &p_position) const override;
    /** Why the text cannot be taken as it stands, for the user; empty when it is Acceptable. */
    QString refusal(const QString &p_text) const;

private:
    NumberRule m_rule;
};
