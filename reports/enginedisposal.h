#pragma once

#include <memory>
#include <thread>

class QJSEngine;

namespace KELVOR {

/** Destroys script engines beside the thread that used them. An engine that a heavy script
 *  filled may take long to give its memory back: on a busy machine each range of pages it
 *  returns costs a round of all the processors the program runs on, and the script's
 *  caller, who has the result (or the script's stop) already, need not wait for that. One
 *  engine goes at a time: the next waits for the one before, and so does the end of the
 *  disposal's owner. */
class EngineDisposal
{
public:
    EngineDisposal() = default;
    ~EngineDisposal();
    EngineDisposal(const EngineDisposal &) = delete;
    EngineDisposal &operator=(const EngineDisposal &) = delete;

    /** From the engine's thread, once nothing else refers to the engine (no value, no
     *  wrapped object of it is left): it no longer belongs to that thread and is destroyed
     *  on a thread of its own. */
    void dispose(std::unique_ptr<QJSEngine> p_engine);
    /** Waits until the engine handed over last is gone. */
    void wait();

private:
    std::thread m_thread;
};

} // namespace KELVOR
