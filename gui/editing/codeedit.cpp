#include "editing/codeedit.h"

#include <QRegularExpressionValidator>

CodeEdit::CodeEdit(QWidget *p_parent) : QLineEdit(p_parent)
{
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    setFont(bold);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[\\S]*$")), this));
    connect(this, &QLineEdit::textChanged, this, &CodeEdit::setUppercase);
}

void CodeEdit::setUppercase()
{
    const QString upper = text().toUpper();
    // Setting the text calls this again; the second call finds nothing to change.
    if (upper != text())
        setText(upper);
}
