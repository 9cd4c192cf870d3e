/*
 * Splits the restart for a huge-page heap into a decision and its execution. `plan` works only
 * from its arguments and touches no environment, so each case can be tried with plain strings;
 * `arrange` gathers the real inputs, then changes the environment as the plan says. The two runs
 * of the program share nothing but the marker variable, which carries the user's setting across
 * `execv`.
 */
#include "storage/hugepageheap.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/auxv.h>
#include <unistd.h>

namespace KELVOR {

const char *const HugePageHeap::Marker = "KELVOR_HUGE_PAGE_HEAP";

namespace {

constexpr char TunablesVariable[] = "GLIBC_TUNABLES";
constexpr char HugePageTunable[] = "glibc.malloc.hugetlb";

std::string transparentHugePagesSetting()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    // An unreadable file yields an empty text, which `plan` treats as no huge pages on request.
    return std::string(std::istreambuf_iterator<char>(setting), std::istreambuf_iterator<char>());
}

void applyTunables(bool p_set, const std::string &p_value)
{
    if (p_set)
        ::setenv(TunablesVariable, p_value.c_str(), 1);
    else
        ::unsetenv(TunablesVariable);
}

} // namespace

HugePageHeap::Plan HugePageHeap::plan(const char *p_tunables, const char *p_marker,
                                      const std::string &p_transparentHugePages, bool p_privileged)
{
    Plan plan;
    // The marker holds "=" and the user's GLIBC_TUNABLES, or nothing when it was unset.
    if (p_marker) {
        // Tested before the tunables: after a restart they name the huge page tunable, and would
        // otherwise end in Continue with the environment never given back.
        plan.step = Plan::Step::Restore;
        plan.tunablesWasSet = p_marker[0] == '=';
        plan.tunables = plan.tunablesWasSet ? std::string(p_marker + 1) : std::string();
        return plan;
    }
    const std::string tunables = p_tunables ? p_tunables : "";
    // Only "madvise" lets the allocator ask for huge pages; "always" gives them unasked.
    const bool onRequest = p_transparentHugePages.find("[madvise]") != std::string::npos;
    if (tunables.find(HugePageTunable) != std::string::npos || !onRequest || p_privileged)
        return plan;
    plan.step = Plan::Step::Restart;
    plan.tunablesWasSet = p_tunables != nullptr;
    // With "a=1" the marker is "=a=1" and the tunables become "a=1:glibc.malloc.hugetlb=1". Set
    // but empty gives "=", unset gives "", so Restore can tell them apart.
    plan.marker = plan.tunablesWasSet ? "=" + tunables : std::string();
    plan.tunables = (tunables.empty() ? std::string() : tunables + ":") + HugePageTunable + "=1";
    return plan;
}

void HugePageHeap::arrange(char **argv)
{
    const char *tunables = std::getenv(TunablesVariable);
    const Plan plan = HugePageHeap::plan(tunables, std::getenv(Marker), transparentHugePagesSetting(),
                                         ::getauxval(AT_SECURE) != 0);
    switch (plan.step) {
    case Plan::Step::Continue:
        return;
    case Plan::Step::Restore:
        applyTunables(plan.tunablesWasSet, plan.tunables);
        ::unsetenv(Marker);
        return;
    case Plan::Step::Restart:
        break;
    }
    // Copied before `setenv`, which may invalidate the pointer from `getenv`; `plan.tunables`
    // already holds the new value.
    const std::string before = tunables ? tunables : "";
    ::setenv(Marker, plan.marker.c_str(), 1);
    ::setenv(TunablesVariable, plan.tunables.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    // Not started again: normal pages, and the environment as the user set it.
    applyTunables(plan.tunablesWasSet, before);
    ::unsetenv(Marker);
}

} // namespace KELVOR
