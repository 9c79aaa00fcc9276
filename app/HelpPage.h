#pragma once

class QTextBrowser;

// The help page as the accessibility bus shows it. The browser itself stays
// the text a screen reader reads line by line as its caret moves; its page
// (the viewport) becomes a document whose children are the page's headings
// and paragraphs, each link a child of its paragraph, with their text, place
// and roles; the link Tab has selected shows as focused.

// Makes the browser's page known to the bus as a document; once, before the
// page is first shown.
void ExposeHelpPage(QTextBrowser *browser);

// After the browser was given a new page: its parts are read again.
void HelpPageChanged(QTextBrowser *browser);
