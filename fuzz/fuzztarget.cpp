// One libFuzzer target per reader of outside input (KELVOR_FUZZ_INPUT names it, see
// outsideinputs.h): whatever the bytes, the reader must answer as documented, without a
// crash, a hang or an allocation out of proportion to the input.
#include "outsideinputs.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *p_data, std::size_t p_size)
{
    // Charts are widgets; pictures in campaign files are read by the image plug-ins.
    static int argc = 1;
    static char name[] = "fuzz_" KELVOR_FUZZ_INPUT;
    static char *argv[] = {name, nullptr};
    static OutsideInputs *inputs = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        auto *made = new OutsideInputs;
        if (!made->isReady()) {
            std::fprintf(stderr, "fuzz_%s: no scratch folder or served campaign\n", KELVOR_FUZZ_INPUT);
            std::abort();
        }
        return made;
    }();

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(p_data), qsizetype(p_size));
    QString outcome;
    if (!inputs->read(QStringLiteral(KELVOR_FUZZ_INPUT), bytes, outcome)) {
        // An answer outside the documented ones is a fault as well.
        std::fprintf(stderr, "fuzz_%s: %s\n", KELVOR_FUZZ_INPUT, qPrintable(outcome));
        std::abort();
    }
    return 0;
}
