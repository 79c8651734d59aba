/*
 * Words the error for a record over the size bound.
 */
#include "programs/batch/Records.h"

namespace tq::batch {

std::string OverLongRecord(std::string_view head, std::size_t bound, CsvDialect dialect) {
  std::string message = "a record longer than " + std::to_string(bound) + " bytes (--max-record-bytes)";
  // An unclosed quote takes later line ends as text, so records run together.
  if (CsvEndsInQuotedCell(head, dialect)) message += ", a quoted cell still open there";
  return message;
}

}  // namespace tq::batch
