/*
 * Hands each text to the number rule and turns its reading into a validator state or a refusal
 * text, keeping nothing between calls.
 */
#include "foundation/amountvalidator.h"

AmountValidator::AmountValidator(int p_decimals, double p_bottom, double p_top, QObject *p_parent)
    : QValidator(p_parent), m_rule(p_decimals, p_bottom, p_top)
{
}

QValidator::State AmountValidator::validate(QString &p_input, int &p_position) const
{
    Q_UNUSED(p_position)
    return m_rule.read(p_input).ok() ? Acceptable : Intermediate;
}

QString AmountValidator::refusal(const QString &p_text) const
{
    return m_rule.read(p_text).refusal;
}
