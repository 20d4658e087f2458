#pragma once
// The accounting-functions library's operations.
#include "outside/plimo/sql_format.h"
#include "outside/plimo/system_variables.h"
#include "outside/plimo/users.h"
#include "outside/plimo/dimension_selection.h"
#include "outside/plimo/policy_expansion.h"
#include "outside/plimo/voucher_numbering.h"
#include "outside/plimo/bank_movements.h"
#include "outside/plimo/deferral_days.h"
#include "outside/plimo/dimension_check.h"
#include "outside/plimo/amount_words.h"
#include "outside/plimo/field_lookup.h"
#include "outside/plimo/consecutive_series.h"
