/*
 * Runs two password inputs one after the other and returns the text only when both were accepted,
 * the first is not empty and the two are equal. Every other path returns nothing, so a caller
 * cannot tell a cancel from a refusal, which the user has already been shown.
 */
#include "foundation/newpassword.h"

#include "foundation/prompt.h"

#include <QCoreApplication>

namespace {

// Gives the free function below a translation context for its texts.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(NewPassword)
};

} // namespace

std::optional<QString> askNewPassword(QWidget *p_parent, const QString &p_title)
{
    const auto refuse = [&](const QString &p_text) -> std::optional<QString> {
        Prompt::ask(p_parent, QMessageBox::Information, p_title, p_text, QMessageBox::Ok);
        return std::nullopt;
    };
    const std::optional<QString> first =
        Prompt::current().text(p_parent, p_title, Text::tr("Enter the new password :"), QLineEdit::Password);
    if (!first)
        return std::nullopt;
    // Nobody could log in with it knowingly: the digest of nothing is no password.
    if (first->isEmpty())
        return refuse(Text::tr("Please enter a password."));
    const std::optional<QString> second =
        Prompt::current().text(p_parent, p_title, Text::tr("Repeat the new password :"), QLineEdit::Password);
    if (!second)
        return std::nullopt;
    // The comparison is exact: case and surrounding spaces count.
    if (*first != *second)
        return refuse(Text::tr("Error : Passwords do not match."));
    return first;
}
