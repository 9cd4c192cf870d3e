#pragma once
#include <functional>

class QPrinter;

/** Printing that the print dialog sent to a file (its PDF output) writes that file the safe
 *  way: the printer writes beside it under another name, and the result replaces the file
 *  only when printing succeeded and the PDF is whole; on a full disk the file that was there
 *  stays as it was. The printer keeps the name chosen. Printing on a printer runs as it is. */
namespace SafePrinting {

/** Runs p_print on the printer; true when it printed and, for a file, the file is in
 *  place. */
bool print(QPrinter *p_printer, const std::function<bool(QPrinter *)> &p_print);

} // namespace SafePrinting
