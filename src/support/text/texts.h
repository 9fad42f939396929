#pragma once

#include <string>

namespace vantrel {

// Every text that the program shows or sends in Bulgarian. The source holds them
// in UTF-8; Text() hands out their Windows-1251 bytes, converted once.
enum class TextId {
  ErrorWord,          // "Грешка": before a stage's exception message, and a box caption
  PleaseWait,         // bottom note of the progress window
  DoNotStartServer,   // red note of the progress window
  ContactLabelWeb,    // label of the vendor's web address
  ContactLabelEmail,  // label of the vendor's e-mail address
  NewUpdaterNeeded,
  ContactSupport,
  NothingToUpdate,
  UpdateSucceeded,
  UpdateFailed,
  // The database update's copy of a company database.
  DatabaseRestored,   // the line after a failure's text, before the database's name
  DatabaseLabel,      // before a database's connection string
  BackupFileLabel,    // before a backup file's path
  BackupFolderLabel,  // before the backup folder's path
  BackingUpDatabase,  // status caption while the copy is taken
  RestoringDatabase,  // status caption while the database is put back
  WaitingForOthers,   // status caption while others stay attached to the database
  AttachedLabel,      // before the list of those attached to a database
  // Message box captions.
  CaptionWarning,
  CaptionInformation,
  CaptionConfirmation,
  // Message box buttons.
  ButtonYes,
  ButtonNo,
  ButtonOk,
  ButtonCancel,
  ButtonAbort,
  ButtonRetry,
  ButtonIgnore,
  ButtonAll,
  ButtonNoToAll,
  ButtonYesToAll,
  ButtonHelp,
  Count
};

const std::string& Text(TextId id);

// The status caption of a run state (0 to 9); empty for state 5 and unknown states.
const std::string& StateCaption(int state);

// The failure text of a run error code; empty for codes that have none
// (0, 109 and every code outside the table). Codes 106 and 107 are given
// without their contact line, which depends on the settings.
const std::string& ErrorCodeText(int code);

}  // namespace vantrel
