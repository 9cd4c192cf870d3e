#pragma once

#include <QtGlobal>

namespace KELVOR {

/** The format version that writers produce: the campaign file's, and the version of the
 *  objects' records in the sharing protocol. */
inline constexpr qint32 CurrentDataVersion = 270;

/** The sharing protocol's version, which client and server compare at login; it changes
 *  with the records the protocol carries (CurrentDataVersion) or with its frames. */
inline constexpr char SharingProtocolVersion[] = "2.7";

} // namespace KELVOR
