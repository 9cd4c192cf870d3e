#pragma once
#include "people/pay.h"

#include <QTest>

namespace KelvorTest {

/** Compares the ten values of two pay schemes one by one (not their binding), so that a
 *  failure names the value. */
inline void comparePays(const KELVOR::Pay &p_actual, const KELVOR::Pay &p_expected)
{
    QCOMPARE(p_actual.getHourlyRate(), p_expected.getHourlyRate());
    QCOMPARE(p_actual.getNumberOfHours(), p_expected.getNumberOfHours());
    QCOMPARE(p_actual.getBaseSalary(), p_expected.getBaseSalary());
    QCOMPARE(p_actual.getOwnGrossSalesPercentage(), p_expected.getOwnGrossSalesPercentage());
    QCOMPARE(p_actual.getOwnProfitsPercentage(), p_expected.getOwnProfitsPercentage());
    QCOMPARE(p_actual.getAllGrossSalesPercentage(), p_expected.getAllGrossSalesPercentage());
    QCOMPARE(p_actual.getAmountOnEachOwnPLU(), p_expected.getAmountOnEachOwnPLU());
    QCOMPARE(p_actual.getAmountOnEachOwnOrder(), p_expected.getAmountOnEachOwnOrder());
    QCOMPARE(p_actual.getAmountOnEachPLU(), p_expected.getAmountOnEachPLU());
    QCOMPARE(p_actual.getAmountOnEachOrder(), p_expected.getAmountOnEachOrder());
}

} // namespace KelvorTest
