#pragma once
#include "base/amount.h"
#include "engine/parameters.h"

namespace taxplan {

// The federal corporate income tax on one taxable income, in whole dollars.
// A personal service corporation pays a flat rate; any other corporation pays
// by the graduated schedule. An income of 0 or less bears no tax.
Amount CorporateIncomeTax(const TaxYearParameters& law, Amount income, bool personal_service);

}  // namespace taxplan
