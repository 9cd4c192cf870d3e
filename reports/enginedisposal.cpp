#include "reports/enginedisposal.h"

#include <QJSEngine>

namespace KELVOR {

EngineDisposal::~EngineDisposal()
{
    wait();
}

void EngineDisposal::dispose(std::unique_ptr<QJSEngine> p_engine)
{
    if (!p_engine)
        return;
    wait();
    // No thread's events reach it any more: it may go on any thread.
    p_engine->moveToThread(nullptr);
    m_thread = std::thread([engine = p_engine.release()] { delete engine; });
}

void EngineDisposal::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace KELVOR
