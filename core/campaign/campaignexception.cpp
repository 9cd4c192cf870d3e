#include "campaign/campaignexception.h"

namespace KELVOR {

CampaignException::CampaignException(ExceptionType type, ExceptionGravity gravity,
                                     const QString &description, ObjectType typeOfObject,
                                     const CampaignObject *object)
    : m_type(type),
      m_gravity(gravity),
      m_description(description),
      m_typeOfObject(typeOfObject),
      m_objectWithError(object),
      // Built once here: what() must not allocate, and its text must outlive the call.
      m_what(description.toUtf8())
{
}

// Out of line so that the type information is emitted once, in the library.
CampaignException::~CampaignException() = default;

const char *CampaignException::what() const noexcept
{
    return m_what.constData();
}

} // namespace KELVOR
