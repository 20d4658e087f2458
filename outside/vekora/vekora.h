#pragma once
// The system library's operations.
#include "outside/vekora/calendar.h"
#include "outside/vekora/export_queues.h"
#include "outside/vekora/export_window.h"
#include "outside/vekora/help.h"
#include "outside/vekora/mail.h"
#include "outside/vekora/output_dialog.h"
#include "outside/vekora/page_count.h"
#include "outside/vekora/rights.h"
#include "outside/vekora/rights_window.h"
