/*
 * Ends a check: quit turns a code and comment into a Verdict, passes it to the installed delivery
 * and ends the process with the exit code that comes back. The builders in between, such as
 * verdictFor and resultFileText, depend on their arguments alone. The result file name and the
 * delivery sit in one shared State, so both must be set before quit runs. An empty file name means
 * the console, and a failure switches a report to the console midway by clearing it.
 */
#include "framework/core/report.h"

#include "framework/core/reader.h"
#include "framework/platform/platform.h"
#include "framework/text/cp866_literal.h"

namespace core {

namespace {

// The original protocol's delivery, in force until a front end installs
// its own.
struct ConsoleOrResultFile final : report::Delivery {
  int deliver(report::Verdict& v) override { return report::consoleOrResultFile(v); }
};
ConsoleOrResultFile consoleOrResultFileDelivery;

// All the report's state, reset whole.
struct State {
  std::string_view resultFileName;  // empty: the console
  // How the verdict leaves the process, as the front end installed it.
  report::Delivery* delivery = &consoleOrResultFileDelivery;
};
State state;

}  // namespace

void setResultFile(std::string_view name) { state.resultFileName = name; }

void resetReport() { state = State{}; }

namespace report {

Text cannotWrite(std::string_view fileName) {
  return join({"Невозможно создать файл с результатом проверки "_cp866, fileName});
}

Verdict failure(const Text& comment) { return {ResultCode::fail, lightRed, Text("ОШИБКА"_cp866), comment, true}; }

Text partialCreditDescription(ResultCode code) {
  Text t("PC");
  // Code 16 is worth 10 points and begins "PC10"; a negative code gives negative points, -1 being
  // worth -7.
  if (code != ResultCode::partialCredit) t.append(intToText(pointsOf(code)).view());
  return t.append(" Частично верный ответ"_cp866);
}

Verdict verdictFor(ResultCode code, const Text& comment, bool outputAtEnd) {
  // Switches on the plain number because 3 and 4 have no enumerator to name in a case.
  switch (numberOf(code)) {
    case numberOf(ResultCode::ok):
      if (outputAtEnd) return {ResultCode::ok, lightGreen, Text("ok"), comment, false};
      // The caller's comment is dropped here: it was written for an accepted answer.
      return {ResultCode::presentationError, lightCyan, Text("PE Неверный формат вывода"_cp866),
              Text("Лишняя информация в выходном файле"_cp866), false};
    case numberOf(ResultCode::wrongAnswer):
      return {ResultCode::wrongAnswer, lightRed, Text("WA Неверный ответ"_cp866), comment, false};
    case numberOf(ResultCode::presentationError):
      return {ResultCode::presentationError, lightRed, Text("PE Неверный формат вывода"_cp866), comment, false};
    case 3:
    case 4:
      return failure(Text("Неверный код результата проверки"_cp866));
    case numberOf(ResultCode::fail): return failure(comment);
    default:
      return {code, yellow, partialCreditDescription(code), comment, false};
  }
}

std::string resultFileText(const Verdict& v) {
  std::string s;
  s.append(".Result Number = ").append(intToText(numberOf(v.code)).view()).append("\r\n");
  s.append(".Result Description = ").append(v.description.view()).append("\r\n");
  s.append(".Check Comments = ").append(v.comment.view()).append("\r\n");
  return s;
}

Text commentLine(const Text& comment) { return join({" ", comment.view(), " \r\n"}); }

int exitCode(const Verdict& v, bool wroteResultFile) {
  if (v.failed) return numberOf(ResultCode::fail);
  if (wroteResultFile) return 0;
  // The cast keeps the exit code in 0 to 255: code -1 leaves as 255.
  return static_cast<std::uint8_t>(v.code);
}

}  // namespace report

namespace {

constexpr int failureToneHertz = 100;
constexpr int failureToneMilliseconds = 30;

// Shows a piece of the report on the console, unless a result file is in
// force.
void showText(int colour, const Text& text) {
  if (!state.resultFileName.empty()) return;
  platform::setConsoleColour(colour);
  platform::writeConsole(text.view());
}

// From here on everything goes to the console and the check ends as `fail`.
void failCheck(report::Verdict& v, const Text& comment) {
  // Must come before showText, which prints nothing while a file name is set.
  state.resultFileName = {};
  v = report::failure(comment);
  showText(v.colour, v.description);
  platform::tone(failureToneHertz, failureToneMilliseconds);
}

}  // namespace

namespace report {

void deliverWith(Delivery& d) { state.delivery = &d; }

int consoleOrResultFile(Verdict& v) {
  // The comment passed is a part of `v` itself; this works because failure builds a whole new
  // verdict before `v` is overwritten.
  if (v.failed) failCheck(v, v.comment);
  else showText(v.colour, v.description);

  bool wroteResultFile = false;
  if (!state.resultFileName.empty()) {
    if (platform::writeWholeFile(state.resultFileName, resultFileText(v))) {
      wroteResultFile = true;
    } else {
      // The message is built from the file name before failCheck clears it.
      failCheck(v, cannotWrite(state.resultFileName));
    }
  }
  // Tests the name again instead of using an else, so that a report whose file could not be
  // written also gets its comment line on the console.
  if (state.resultFileName.empty()) showText(lightGrey, commentLine(v.comment));
  return exitCode(v, wroteResultFile);
}

}  // namespace report

void quit(ResultCode code, const Text& comment) {
  // The && keeps seekEnd from running for other codes, whose unread output does not matter.
  bool outputAtEnd = code == ResultCode::ok && outputReader.seekEnd();
  if (code == ResultCode::ok && !outputAtEnd) outputReader.recordFault({ReadFaultKind::moreData});
  report::Verdict v = report::verdictFor(code, comment, outputAtEnd);
  int exitCode = state.delivery->deliver(v);
  // Tested after the delivery, which takes `v` by reference and may have made it a failure.
  if (!v.failed) {
    inputReader.close();
    outputReader.close();
    answerReader.close();
  }
  platform::endProcess(exitCode);
}

}  // namespace core
