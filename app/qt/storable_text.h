// Text fields whose text goes into a file in code page 932 (the job file,
// the default data file, the species table): an edit that brings in a
// character the code page cannot store is refused, and a message names the
// character once the edit is over. A text the program sets is taken as it is.
#pragma once

class QLineEdit;
class QWidget;

namespace rys {

// Installs the refusal on `edit`; the message box belongs to `owner`.
void AcceptOnlyStorableText(QLineEdit* edit, QWidget* owner);

} // namespace rys
