#pragma once
#include <QString>

#include <optional>

class QWidget;

/** Asks for a new password as every password change of the program does: typed twice with
 *  password echo, in text inputs titled p_title over p_parent. An empty password is refused
 *  as adding a user refuses one ("Please enter a password."), two different entries with
 *  "Error : Passwords do not match.", each in an information box with that title; the
 *  answer is then nothing, as when an input was cancelled. */
std::optional<QString> askNewPassword(QWidget *p_parent, const QString &p_title);
