#pragma once
#include "kelvor2_export.h"

#include "campaign/enumerations.h"

#include <QByteArray>
#include <QString>
#include <exception>

namespace KELVOR {

class CampaignObject;

/** The one exception of the core library: thrown by the validity checks at the first
 *  fault they find, naming the faulty object so that the catcher can repair exactly that
 *  object (objectWithError()->repairObject(), or the campaign's repair of a missing
 *  campaign pointer for NullCampaign). The object is not owned; it stays in the campaign.
 *  Exported whole so that the library and its users share its type information. */
class KELVOR2_EXPORT CampaignException : public std::exception
{
public:
    enum ExceptionType {
        MissingObject = 0, ///< a referenced object cannot be resolved; always Major
        InvalidData = 1,   ///< a field of the object itself is invalid
        NullCampaign = 3   ///< the object has no campaign; always Major
    };

    enum ExceptionGravity {
        Minor = 0, ///< repair fills a default value
        Major = 1  ///< invalid id, missing referenced object or missing campaign
    };

    /** Stores the values unchanged; description is already translated, "%1" replaced. */
    CampaignException(ExceptionType type, ExceptionGravity gravity, const QString &description,
                      ObjectType typeOfObject, const CampaignObject *object);
    ~CampaignException() override;

    ExceptionType type() const { return m_type; }
    ExceptionGravity gravity() const { return m_gravity; }
    QString description() const { return m_description; }
    ObjectType typeOfObject() const { return m_typeOfObject; }
    const CampaignObject *objectWithError() const { return m_objectWithError; }

    /** The description in UTF-8, zero-terminated. The text belongs to the exception and
     *  stays the same, at the same address, for as long as the exception lives. */
    const char *what() const noexcept override;

private:
    ExceptionType m_type;
    ExceptionGravity m_gravity;
    QString m_description;
    ObjectType m_typeOfObject;
    const CampaignObject *m_objectWithError;
    QByteArray m_what;
};

} // namespace KELVOR
