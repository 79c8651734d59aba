#include "programs/batch/Records.h"

namespace tq::batch {

std::string OverLongRecord(std::string_view head, std::size_t bound, char delimiter) {
  std::string message = "a record longer than " + std::to_string(bound) + " bytes (--max-record-bytes)";
  if (CsvEndsInQuotedCell(head, delimiter)) message += ", a quoted cell still open there";
  return message;
}

}  // namespace tq::batch
