#pragma once

namespace KelvorTest {

/** How long a test waits for what the program is sure to do once it gets the processor, in
 *  milliseconds. On a two-core machine that other programs keep busy, a step that takes
 *  milliseconds alone may wait seconds for its turn. A wait ends as soon as its condition
 *  holds, so the bound costs a passing test nothing; only a failing one takes longer to
 *  say so. */
inline constexpr int LoadedMachineWait = 60000;

} // namespace KelvorTest

// The toolkit's waits that name no time of their own give up after five seconds; in the
// tests they wait as long as a loaded machine may need. Every test executable's
// precompiled header holds the toolkit's test header, then this one.
#ifdef QTRY_VERIFY
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, KelvorTest::LoadedMachineWait)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                  \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, KelvorTest::LoadedMachineWait)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, KelvorTest::LoadedMachineWait)
#endif
