// What the user may type into a text field. The program's own texts (a
// value read from a file, a member shown) are set whole; the rules below hold
// for the user's edits only.
//  - A maximum length limits typing: an edit that would make the text longer
//    than the limit, and longer than it was, is refused. (A field's own
//    maximum length would cut a wider value set into it, and the cut value
//    would then be stored.)
//  - Fields whose text goes into a file in code page 932 (the job file, the
//    default data file, the species table) refuse an edit that brings in a
//    character the code page cannot store; a message names the character
//    once the edit is over.
// Both rules may hold for one field.
#pragma once

class QLineEdit;
class QWidget;

namespace rys {

// Typing into `edit` stops at `maxLength` characters (0: no limit).
void LimitTyping(QLineEdit* edit, int maxLength);

// The typing limit of `edit`; 0 when it has none.
int TypingLimit(const QLineEdit* edit);

// Installs the refusal of characters the code page cannot store on `edit`;
// the message box belongs to `owner`.
void AcceptOnlyStorableText(QLineEdit* edit, QWidget* owner);

} // namespace rys
