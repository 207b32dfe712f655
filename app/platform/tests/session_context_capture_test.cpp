/*
 * Checks what is captured from the application in front: its names, window title, selection,
 * focused field and surrounding text. The tests build small trees of fake elements, run
 * captureContext on them through the capture helper, and compare the whole context or single
 * fields. The target's identity decides the path taken, so the same kind of tree can give
 * different results for a general application, a code editor and a terminal. Other tests cover the
 * choice of the target, password fields, and trees that are deep, cyclic or slow to answer.
 */
#include "platform/session_context_capture.h"

#include <QElapsedTimer>
#include <QTest>

#include "fake_accessible_tree.h"

using namespace murmurine::platform;
using namespace std::chrono_literals;
using Role = AccessibleRole;

// Lets these types be stored in test table columns and fetched back.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(SessionContext)

namespace {

// One application for each path of the capture: kNotes for the general one, kEditor for code
// editors and kTerminal for terminals.
const RunningApplication kNotes{100, 11, "Notes", "Notes"};
const RunningApplication kEditor{101, 12, "Windsurf", "windsurf-next"};
const RunningApplication kTerminal{102, 13, "XTerm", "XTerm"};

QString text(int length, QChar c = 'x') { return QString(length, c); }

// A window with a scroll area holding a label and the focused field.
FakeApplication genericApplication(std::optional<QString> fieldValue, std::optional<QString> selection) {
  FakeApplication app;
  app.window = FakeElement::make(Role::Other);
  app.window->title_ = "Draft";
  auto scroll = app.window->add(FakeElement::make(Role::ScrollArea));
  scroll->add(FakeElement::make(Role::StaticText, "Subject line"));
  app.focused = scroll->add(FakeElement::make(Role::TextField, fieldValue));
  app.focused->selected_ = selection;
  return app;
}

// Makes a new budget for each call, so that one capture does not use up what the next may spend.
// By default there is no fallback for the selection.
SessionContext capture(const RunningApplication& target, AccessibleApplication* app, SelectionFallback fallback = {},
                       std::chrono::milliseconds time = 750ms) {
  CaptureBudget budget(time, 5000);
  return captureContext(target, app, fallback, budget);
}

}  // namespace

class SessionContextCaptureTest : public QObject {
  Q_OBJECT

 private slots:
  void target_data() {
    QTest::addColumn<std::optional<RunningApplication>>("frontmost");
    QTest::addColumn<QList<RunningApplication>>("recent");
    QTest::addColumn<std::optional<RunningApplication>>("expected");
    const RunningApplication self{1, 2, "Murmurine", "murmurine"};
    QTest::newRow("another application in front") << std::optional(kNotes) << QList{kEditor} << std::optional(kNotes);
    // The recent list begins with this program itself, which is skipped; kEditor is the first
    // other entry and wins over the later kNotes.
    QTest::newRow("this program in front: the last other one")
        << std::optional(self) << QList{self, kEditor, kNotes} << std::optional(kEditor);
    QTest::newRow("this program alone") << std::optional(self) << QList{self} << std::optional<RunningApplication>();
    // With nothing in front there is no target, even though the recent list offers one.
    QTest::newRow("nothing in front") << std::optional<RunningApplication>() << QList{kNotes}
                                      << std::optional<RunningApplication>();
  }
  void target() {
    QFETCH(std::optional<RunningApplication>, frontmost);
    QFETCH(QList<RunningApplication>, recent);
    QFETCH(std::optional<RunningApplication>, expected);
    QCOMPARE(chooseContextTarget(frontmost, QString("murmurine"), recent), expected);
  }

  void genericApplication_data() {
    QTest::addColumn<std::optional<QString>>("fieldValue");
    QTest::addColumn<std::optional<QString>>("selection");
    QTest::addColumn<SessionContext>("expected");
    // 2500 characters are cut to 2000. The field's 100 characters appear neither as its value nor
    // in the visible context, since a selection makes both unnecessary.
    QTest::newRow("a long selection: its first 2000 characters, nothing else")
        << std::optional(text(100)) << std::optional(text(2500, 's'))
        << SessionContext{"Notes", "Notes", "Draft", text(2000, 's'), {}, {}};
    // The two limits differ: the field's value is cut from 600 to 500 characters, while the
    // visible context keeps all 600 after the label and a space.
    QTest::newRow("no selection: the field's first 500 characters and the text around it")
        << std::optional(text(600)) << std::optional<QString>()
        << SessionContext{"Notes", "Notes", "Draft", {}, "Subject line " + text(600), text(500)};
    // The emoji with its skin tone takes four UTF-16 units but counts as one character, the 2000th
    // after 1999 letters. The b would be the 2001st and is dropped. A cut by units would split the
    // emoji.
    QTest::newRow("a cut keeps a grapheme cluster whole")
        << std::optional<QString>() << std::optional(text(1999, 'a') + QString::fromUtf8("👍🏽b"))
        << SessionContext{"Notes", "Notes", "Draft", text(1999, 'a') + QString::fromUtf8("👍🏽"), {}, {}};
  }
  void genericApplication() {
    QFETCH(std::optional<QString>, fieldValue);
    QFETCH(std::optional<QString>, selection);
    QFETCH(SessionContext, expected);
    // The leading :: is needed because the test function of the same name hides the helper.
    FakeApplication app = ::genericApplication(fieldValue, selection);
    QCOMPARE(capture(kNotes, &app), expected);
  }

  void selectionFallsBackToTheSelectionOutsideTheTree() {
    const SelectionFallback primary = [] { return std::optional<QString>("from primary"); };
    FakeApplication app = ::genericApplication(std::nullopt, std::nullopt);
    QCOMPARE(capture(kNotes, &app, primary).selectedText, "from primary");
    // Without a tree, the names still come from the target and the selection from the fallback;
    // title, field and surrounding text stay empty.
    QCOMPARE(capture(kNotes, nullptr, primary), (SessionContext{"Notes", "Notes", {}, "from primary", {}, {}}));
    // Terminals give no selection, by any path.
    QCOMPARE(capture(kTerminal, nullptr, primary), (SessionContext{"XTerm", "XTerm", {}, {}, {}, {}}));
  }

  void passwordFieldIsNeverRead() {
    FakeApplication app = ::genericApplication(std::nullopt, std::nullopt);
    auto password = app.window->add(FakeElement::make(Role::SecureTextField, "hunter2"));
    password->selected_ = "hunter2";
    app.focused = password;
    bool fallbackAsked = false;
    // The fallback would hand out the password as selected text, so it must not even be called
    // while a password field has the focus. The window title is still captured.
    const SessionContext context = capture(kNotes, &app, [&] {
      fallbackAsked = true;
      return std::optional<QString>("hunter2");
    });
    QCOMPARE(context, (SessionContext{"Notes", "Notes", "Draft", {}, {}, {}}));
    QVERIFY(!fallbackAsked);
    // Nor in a code editor, whose selection takes another path.
    FakeApplication editorWithPassword;
    editorWithPassword.window = FakeElement::make(Role::Group);
    // The same password element is used in all three trees, so its read counter adds up over every
    // capture in this test.
    editorWithPassword.focused = editorWithPassword.window->add(password);
    QCOMPARE(capture(kEditor, &editorWithPassword,
                     [&] {
                       fallbackAsked = true;
                       return std::optional<QString>("hunter2");
                     })
                 .selectedText,
             std::nullopt);
    QVERIFY(!fallbackAsked);
    // Nor when a walk passes it: the editor's window walk.
    FakeApplication editor;
    editor.window = FakeElement::make(Role::Group);
    editor.window->add(password);
    editor.window->add(FakeElement::make(Role::StaticText, "visible label"));
    QCOMPARE(capture(kEditor, &editor).visibleContext, "visible label");
    // Zero reads show that the text was not fetched at all, which is stronger than its being
    // absent from the result.
    QCOMPARE(password->textReads, 0);
  }

  void codeEditorWindowText_data() {
    QTest::addColumn<QStringList>("texts");  // role letter and text: A area, F field, S static
    QTest::addColumn<std::optional<QString>>("expected");
    // The longer of two text areas wins, 3000 characters against 120, and is not cut. Once there
    // is a text area, the label "heading" is left out.
    QTest::newRow("the longest text area, whole")
        << QStringList{"A" + text(120), "A" + text(3000, 'y'), "Sheading"} << std::optional(text(3000, 'y'));
    // A field of two characters and a label of four are too short; the next row shows three and
    // five being enough.
    QTest::newRow("short fields and labels are left out") << QStringList{"Fab", "Sfour"} << std::optional<QString>();
    // Fields come before labels, although the label is added to the tree first. "xy" is dropped as
    // too short.
    QTest::newRow("fields and labels joined")
        << QStringList{"Slabel", "Fabc", "Fxy"} << std::optional<QString>("abc label");
  }
  void codeEditorWindowText() {
    QFETCH(QStringList, texts);
    QFETCH(std::optional<QString>, expected);
    FakeApplication app;
    app.window = FakeElement::make(Role::Other);
    auto pane = app.window->add(FakeElement::make(Role::Group));
    auto menu = app.window->add(FakeElement::make(Role::MenuBar));
    // With 9000 characters this would be the longest text area, so it would win if the walk
    // entered menus.
    menu->add(FakeElement::make(Role::TextArea, text(9000, 'm')));
    for (const QString& entry : texts) {
      const Role role = entry[0] == 'A' ? Role::TextArea : entry[0] == 'F' ? Role::TextField : Role::StaticText;
      pane->add(FakeElement::make(role, entry.mid(1)));
    }
    app.focused = pane;
    const SessionContext context = capture(kEditor, &app);
    QCOMPARE(context.visibleContext, expected);
    QCOMPARE(context.focusedFieldValue, std::nullopt);
  }

  void terminalGivesTheTextOfItsTextArea() {
    FakeApplication app;
    app.window = FakeElement::make(Role::Other);
    // Of 8100 characters the last 8000 are kept, because a terminal's newest output is at the end;
    // the 100 leading o's fall away.
    auto area = app.window->add(FakeElement::make(Role::TextArea, text(100, 'o') + text(8000, 'z')));
    area->selected_ = "selected";
    // The focus is on a child of the text area, so the focused element itself has no text to give.
    app.focused = area->add(FakeElement::make(Role::Other));
    const SessionContext context = capture(kTerminal, &app);
    QCOMPARE(context.visibleContext, text(8000, 'z'));
    QCOMPARE(context.selectedText, std::nullopt);
  }

  void deepAndCyclicTreesReturnWithinTheBudget() {
    // 10,000 nested groups with the focused field at the bottom.
    FakeApplication deep;
    deep.window = FakeElement::make(Role::Group);
    FakeElement::Ptr node = deep.window;
    for (int i = 0; i < 10000; ++i)
      node = node->add(FakeElement::make(Role::Group, i % 1000 ? std::nullopt : std::optional(QString("level"))));
    deep.focused = node->add(FakeElement::make(Role::TextField, "field"));

    // A group whose child lists the group itself and its window.
    FakeApplication cyclic;
    cyclic.window = FakeElement::make(Role::Other);
    auto group = cyclic.window->add(FakeElement::make(Role::Group, "loop"));
    // Links do not change the parent, so walking up still ends at the window while walking down
    // goes round in circles.
    group->link(group);
    group->link(cyclic.window);
    cyclic.focused = group->add(FakeElement::make(Role::TextField, "field"));

    for (FakeApplication* app : {&deep, &cyclic}) {
      QElapsedTimer timer;
      timer.start();
      const SessionContext generic = capture(kNotes, app);
      const SessionContext editor = capture(kEditor, app);
      // Two captures of at most 750 ms each make 1500 ms, which leaves some room below the limit.
      QVERIFY(timer.elapsed() < 2000);
      QCOMPARE(generic.focusedFieldValue, "field");
      // Ten times "level" with spaces is 59 characters, so a result of 100 or more would mean that
      // elements were gathered repeatedly.
      QVERIFY(editor.visibleContext.value_or("").size() < 100);
    }
    // Each text appears once, although the cycle leads back to the group again and again.
    QCOMPARE(capture(kNotes, &cyclic).visibleContext, "loop field");
  }

  void hungApplicationCannotHoldTheCaptureBeyondItsBudget() {
    FakeApplication app = ::genericApplication(std::nullopt, std::nullopt);
    // At 40 ms a read, one read of each of the 50 labels would take two seconds, far beyond the
    // 300 ms given below.
    for (int i = 0; i < 50; ++i) app.window->add(FakeElement::make(Role::StaticText, "slow label"))->readDelayMs = 40;
    const QList<AccessibleElement::Pointer> children = *app.window->children();
    // This also slows the scroll area, which was there before the labels. The window itself keeps
    // answering at once.
    for (const auto& child : children) std::static_pointer_cast<FakeElement>(child)->readDelayMs = 40;
    QElapsedTimer timer;
    timer.start();
    capture(kEditor, &app, {}, 300ms);
    // A read under way cannot be interrupted, so the capture may overrun by a few of them: five
    // reads of 40 ms allow 500 ms in all.
    QVERIFY2(timer.elapsed() < 300 + 5 * 40, qPrintable(QString::number(timer.elapsed())));
  }
};

QTEST_MAIN(SessionContextCaptureTest)
#include "session_context_capture_test.moc"
