#pragma once
#include <QValidator>

/** Judges the text of an amount field by the one reading rule of amounts (KELVOR::DecimalText
 *  in the default locale), with a number of decimals and a range.
 *
 *  Acceptable: the text reads, has no more decimals than allowed, carries no minus sign while
 *  the bottom is 0 or more, and lies in the range. Invalid, so that typing it is refused: a
 *  character that belongs to no number, more decimals than allowed, a minus sign while the
 *  bottom is 0 or more, a number beyond the count of amounts or with more whole digits than
 *  the bound it passes. Everything else is Intermediate: empty, a text that more digits make
 *  readable ("1 23" on the way to "1 234", "-"), a number out of range, or number
 *  characters misplaced ("1.2.3"), which stays as typed until leaving the field refuses it. */
class AmountValidator : public QValidator
{
    Q_OBJECT

public:
    AmountValidator(int p_decimals, double p_bottom, double p_top, QObject *p_parent = nullptr);

    /** -1: any number of decimals. */
    void setDecimals(int p_decimals) { m_decimals = p_decimals; }
    void setBottom(double p_bottom) { m_bottom = p_bottom; }
    void setTop(double p_top) { m_top = p_top; }
    double bottom() const { return m_bottom; }
    double top() const { return m_top; }

    State validate(QString &p_input, int &p_position) const override;
    /** Why the text cannot be taken as it stands, for the user; empty when it is Acceptable. */
    QString refusal(const QString &p_text) const;
    /** Why the last text that validate() found Invalid was refused. */
    QString lastRefusal() const { return m_lastRefusal; }

private:
    State judge(const QString &p_text, QString *p_why) const;

    int m_decimals;
    double m_bottom;
    double m_top;
    // validate() is const by the toolkit's contract; the reason is kept for the field.
    mutable QString m_lastRefusal;
};
