// An output written beside its target under a temporary name and renamed
// over it only when complete: an export that fails leaves no half file.
#pragma once

#include <string>

class OutputFile {
 public:
  explicit OutputFile(std::string target);
  ~OutputFile();  // removes the temporary unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& temporaryPath() const { return temporary_; }
  // Renames the temporary over the target; false (temporary removed) on failure.
  bool commit();

 private:
  std::string target_;
  std::string temporary_;
  bool committed_ = false;
};
