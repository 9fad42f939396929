#include "app/catalogue_loading.h"

#include <cstdint>

#include "app/catalogue_document.h"
#include "net/fetch_text.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/cipher/cipher_text.h"
#include "support/error.h"
#include "support/files/file_mapping.h"
#include "support/files/file_reading.h"
#include "support/files/find_file.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

constexpr char kCatalogueFileName[] = "UPDATE.XML";

[[noreturn]] void TooLarge(const std::string& name) {
  throw VantrelError(name + " is larger than " + std::to_string(kMaxCatalogueSize) +
                     " bytes, the most a catalogue may hold");
}

// Steps 1 to 4: the catalogue member of the package.
void LoadFromPackage(const CatalogueLoading& work, int& step) {
  step = 1;
  work.trace("LoadingXML::1::" + work.package_file);
  work.process_messages();
  work.package_mapping = std::make_shared<const FileMapping>(work.package_file);
  work.process_messages();
  work.trace("LoadingXML::opened file::" + work.package_file);

  step = 2;
  // Closed and released on every way out; it reads the mapped file in place.
  ArchiveReader archive(work.archive_library);
  archive.SetPassword(PackagePassword(work.settings));
  work.process_messages();
  archive.Open(work.package_mapping->Bytes());
  work.process_messages();

  step = 3;
  work.trace("LoadingXML::opened stream::");
  const std::uint32_t count = archive.MemberCount();
  for (std::uint32_t index = 0; index < count; ++index) {
    work.process_messages();
    const std::string path = archive.MemberPath(index);
    work.trace("LoadingXML::3::" + path);
    // A member inside a folder has a longer path and never matches.
    if (AnsiUpperCase(path) != kCatalogueFileName) continue;
    step = 4;
    std::string content;
    work.process_messages();
    const std::uint32_t indices[] = {index};
    archive.Extract(indices, [&](std::uint32_t, std::string_view chunk) {
      if (content.size() + chunk.size() > kMaxCatalogueSize) TooLarge(path);
      content.append(chunk);
    });
    work.process_messages();
    LoadCatalogue(work.catalogue, content);
    return;
  }
}

// Step 7: the site. What the site answers is read the way a browser's XML
// loader would: anything that is not a well-formed XML document reads as
// nothing, and the evaluation then finds no vendor in it.
void LoadFromSite(const CatalogueLoading& work, int& step) {
  step = 7;
  work.trace("UpdateFromSite: downloading...");
  const std::string text = FetchText(work.catalogue_url, work.site_failure);
  work.trace("UpdateFromSite: downloaded...");
  work.trace("UpdateFromSite: transfer to xml...");
  work.trace("UpdateFromSite: loading from stream...");
  work.process_messages();
  try {
    LoadCatalogue(work.catalogue, text);
  } catch (const VantrelError& error) {
    work.catalogue.reset();
    work.site_failure = std::string("the answer is no XML document: ") + error.what();
  }
  work.trace("UpdateFromSite: loaded");
}

}  // namespace

StageOutcome RunCatalogueLoading(const CatalogueLoading& work) {
  return RunStageBody(kCatalogueLoadingCodeBase, [&work](int& step) {
    work.catalogue.reset();
    work.site_failure.clear();
    work.package_mapping.reset();
    if (!work.package_file.empty()) {
      LoadFromPackage(work, step);
    } else {
      work.trace("UpdateFromSite: update from site...");
      // A catalogue beside the updater always wins over the site, for the rest of the run.
      const std::string local_file = FindFileIgnoringCase(work.exe_dir, kCatalogueFileName);
      if (!local_file.empty()) work.catalogue_url.clear();
      work.trace(work.catalogue_url);
      if (!work.catalogue_url.empty()) {
        LoadFromSite(work, step);
      } else {
        step = 5;
        if (local_file.empty()) return;
        step = 6;
        work.process_messages();
        LoadCatalogue(work.catalogue, ReadRegularFile(local_file, kMaxCatalogueSize));
      }
    }
    work.process_messages();
    step = 0;
  });
}

}  // namespace vantrel
