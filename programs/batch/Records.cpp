#include "programs/batch/Records.h"

std::string OverLongRecord(std::string_view head, std::size_t bound, char delimiter) {
  std::string message = "a record longer than " + std::to_string(bound) + " bytes (--max-record-bytes)";
  if (CsvEndsInQuotedCell(head, delimiter)) message += ", a quoted cell still open there";
  return message;
}
