/*
 * Keeps a plain text ledger of paid ids that is read afresh from storage on each call, so nothing
 * is cached here. Looking up and adding share one read and one line match; adding checks the id
 * first and then writes the full text back.
 */
#include "game/store/paid_purchases.h"

#include <string>

#include "platform/storage/file_storage.h"
#include "platform/storage/state_file.h"

namespace orv {

namespace {

Result<std::string> ReadText(FileStorage& files) {
  StateFileRead read = ReadStateFile(files, PaidPurchases::FileName);
  // A held read must fail here: taken as empty text, it would let Add overwrite the ids already
  // stored.
  if (read.kind == StateFileRead::Kind::Held) return Result<std::string>::Fail(read.message);
  return Result<std::string>::Ok(ToText(read.bytes));
}

// Compares whole lines, so "A1" does not match a stored "A12".
bool HasLine(std::string_view text, std::string_view line) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (text.substr(start, end - start) == line) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool PaidPurchases::IsRecordable(std::string_view id) {
  if (id.empty() || id.size() > 200) return false;
  for (unsigned char c : id)
    if (c <= ' ' || c > '~') return false;
  return true;
}

Result<bool> PaidPurchases::Contains(FileStorage& files, std::string_view transactionId) {
  auto text = ReadText(files);
  if (!text) return Result<bool>::Fail(text.error());
  return Result<bool>::Ok(HasLine(text.value(), transactionId));
}

Status PaidPurchases::Add(FileStorage& files, std::string_view transactionId) {
  if (!IsRecordable(transactionId)) return Status::Fail("transaction id cannot be recorded");
  auto text = ReadText(files);
  if (!text) return Status::Fail(text.error());
  std::string next = std::move(text).value();
  if (HasLine(next, transactionId)) return Status::Ok();
  // Without this a last line lacking its newline would fuse with the new id.
  if (!next.empty() && next.back() != '\n') next += '\n';
  next.append(transactionId).push_back('\n');
  return files.WriteAllText(FileName, next);
}

}  // namespace orv
