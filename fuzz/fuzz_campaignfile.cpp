// Feeds arbitrary bytes to the campaign file reader: it must answer with a code, without a
// crash, a hang or an allocation out of proportion to the input.
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *p_data, std::size_t p_size)
{
    // Pictures in the file are read by the toolkit's image plug-ins.
    static int argc = 1;
    static char name[] = "fuzz_campaignfile";
    static char *argv[] = {name, nullptr};
    static const bool ready = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        return true;
    }();
    Q_UNUSED(ready);

    KELVOR::FileErrorCode code = KELVOR::FileErrorCode::NoError;
    KELVOR::FileDataContainer container(QString(), nullptr, &code);
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(p_data), qsizetype(p_size));
    KELVOR::FileAccess::loadCampaignFromBytes(bytes, &container);
    return 0;
}
