// Finding templates among the program's resources and parsing them.
#include <cstdio>

#include "kernel/resources.h"
#include "user/resource_templates.h"

namespace w16::user {

namespace {

// Shared path of the three loaders below, with T deduced from the parser passed in. A null name,
// an absent resource and a parse error all end as nullopt, the last two with a line on stderr.
template <class T>
std::optional<T> load(const char* type, LPCSTR name, Parsed<T> (*parse)(std::string_view)) {
  if (!name) return std::nullopt;
  std::string resource = resourceName(name);
  std::span<const BYTE> bytes = findResource(type, resource);
  // An empty span covers a zero-length resource too, so the parser is not run on it.
  if (bytes.empty()) {
    std::fprintf(stderr, "velumo: no %s resource %s\n", type, resource.c_str());
    return std::nullopt;
  }
  // The view carries the resource's length, so the bytes need no terminating zero.
  Parsed<T> parsed = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (auto* e = std::get_if<TemplateError>(&parsed)) {
    std::fprintf(stderr, "velumo: %s resource %s, line %d: %s\n", type, resource.c_str(), e->line,
                 e->message.c_str());
    return std::nullopt;
  }
  return std::move(std::get<T>(parsed));
}

}  // namespace

std::optional<DialogTemplate> loadDialogTemplate(LPCSTR name) {
  return load("DLG", name, parseDialogTemplate);
}

std::optional<std::vector<MenuItemTemplate>> loadMenuTemplate(LPCSTR name) {
  return load("MNU", name, parseMenuTemplate);
}

std::optional<std::vector<AccelEntry>> loadAcceleratorTable(LPCSTR name) {
  return load("ACC", name, parseAcceleratorTable);
}

}  // namespace w16::user
