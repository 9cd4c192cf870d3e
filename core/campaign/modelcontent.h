#pragma once

namespace KELVOR {

/** The parts of another campaign that an import copies: one flag per part. Settings are
 *  copied as a whole; object parts copy every object of their types. */
struct ModelContent
{
    bool organization = false;
    bool reportStyle = false;
    bool currency = false;
    bool customIDs = false;
    bool permissions = false;
    bool customers = false;
    bool donators = false;
    bool vendors = false;
    bool products = false;
    bool PLUs = false;
    bool discounts = false;
    bool services = false;
    bool units = false;
    bool paymentModes = false;
    bool suppliers = false;
    bool taxes = false;
    bool users = false;
};

} // namespace KELVOR
