#pragma once
// An orders list as the order posting window hands it to the export: a tagged list whose
// icon field 3 is left out of the field list, a hidden key column and pictured amounts and
// dates.
#include "outside/vekora/export_queues.h"
#include "platform/types/date.h"

namespace vekora::test {

struct ExportQueues {
  ExportColumnQueue columns;
  ExportDataQueue data;
  ExportParameterQueue parameters;
};

inline ExportQueues ordersList(const char* formats = "HTML|EXCEL|WORD|ASCII|XML|PRT|") {
  ExportQueues q;
  for (const char* p : {"1,2,4,5,6,", ";", "Spanish", "", "1", "", "1", formats}) {
    q.parameters.FIELDPAR = p;
    q.parameters.add();
  }
  const struct {
    const char* title;
    int width;
    const char* picture;
  } columns[] = {{"Consecutivo", 0, "@s50"},
                 {"", 5, "@n3"},
                 {"Razon Social", 25, "@s50"},
                 {"Valor", 8, "@n17.2"},
                 {"Fecha", 5, "@d6."}};
  std::int16_t id = 0;
  for (const auto& c : columns) {
    q.columns.ID = ++id;
    q.columns.NOMBRE = c.title;
    q.columns.LONGITUD = static_cast<std::int16_t>(c.width);
    q.columns.PICT = c.picture;
    q.columns.add();
  }
  const struct {
    const char* key;
    const char* mark;
    const char* name;
    const char* value;
    kerv::Date date;
  } rows[] = {{"CIG-1", "1", "Ferretería \"La 14\"; S.A.", "1234567.5", kerv::makeDate(1, 5, 2026)},
              {"CIG-2", "0", "Pérez & <Hijos>", "-20", kerv::makeDate(12, 31, 2025)}};
  for (const auto& r : rows) {
    q.data.clear();
    q.data.C1 = r.key;
    q.data.C2 = r.mark;
    q.data.C3 = "2";  // the mark's icon: not exported
    q.data.C4 = r.name;
    q.data.C5 = r.value;
    q.data.C6 = std::to_string(r.date);
    q.data.add();
  }
  return q;
}

}  // namespace vekora::test
