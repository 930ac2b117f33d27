// The shell: start-up behind the splash, the main menu's buttons, the
// printing information, the notification-area icon, the exit question from
// the Exit button and the close box, screens loaded afresh at each opening,
// every hint of the screens built so far, and a missing library.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "common/hints.h"
#include "common/library_problems.h"
#include "common/screen.h"
#include "platform/printer.h"
#include "screens/main_menu.h"
#include "screens/screen_list.h"
#include "support.h"

using namespace kaldate;
using namespace kaldate::testing;

namespace {

// A control by object name, or a group by "group:" and its title.
QWidget* control(QWidget* screen, const QString& name) {
    if (name.startsWith(QLatin1String("group:"))) {
        for (QGroupBox* box : screen->findChildren<QGroupBox*>()) {
            if (box->title() == name.mid(6)) return box;
        }
        return nullptr;
    }
    return screen->findChild<QWidget*>(name);
}

QString statusLineOf(QWidget* screen) {
    return screen->findChild<StatusLine*>(QString(), Qt::FindDirectChildrenOnly)->text();
}

// Every hint of the Parts' tables for the screens built so far.
struct Hint {
    const char* screen;
    const char* control;
    const char* text;
};
const Hint kHints[] = {
    {"mainmainfrm", "cmd5_dtcnvt",
     "Performs Y2K Date Conversions.  And We can answer the Questions! "},
    {"mainmainfrm", "cmd6_dlc", "Performs a Date Lapse calculation between two dates"},
    {"mainmainfrm", "cmd7_dccl", "Performs Date Arithmetic"},
    {"mainmainfrm", "cmd8_jtcdx", "Perform Julian and Calendar Date Conversions"},
    {"mainmainfrm", "cmd2_nwdf", "An MRP Next Working Day Function"},
    {"mainmainfrm", "cmd3_dtirx",
     "Retrieves Today's Date(in one of 40 different Date Formats) and Time"},
    {"mainmainfrm", "cmd1_gtix", "Retrieves general 'Date' Information for ANY Date!"},
    {"mainmainfrm", "cmd4_bdcx", "A Function that see's if a Date is between two Dates"},
    {"mainmainfrm", "fulldateformat",
     "Just as it states: 'Create your own Output Date Format', say for a Report. "},
    {"mainmainfrm", "adateslidewind", "A Sliding Date Windows Feature"},
    {"mainmainfrm", "daylightcmd",
     "See the calculated DayLight Savings Time(s) --> Start and End Dates"},
    {"mainmainfrm", "eastercmd", "See the calculated Easter Date"},
    {"mainmainfrm", "cmd3infox",
     "General Information.  'Readme First' Information on the Software"},
    {"mainmainfrm", "CmdDatfmt1", "Let's see the many Date Formats the Software supports."},
    {"mainmainfrm", "cmd2abt", "Contact/About/Price Information about the Kalendrix Software"},
    {"mainmainfrm", "realaboutcmd", "My Software's AboutBox"},
    {"mainmainfrm", "cmd1exit", "Exit Program... "},
    {"mainmainfrm", "group:Choose your Button",
     "Choose a Button, then interact with the demo and then see the capabilities."},
    {"mainmainfrm", "group:Options", "Choose an Informational Option."},
    {"mainmainfrm", "Frameprint", "Printer Port and Printer Name Information"},
    {"mainmainfrm", "Image3",
     "The Clock's running and the Y2K countdown is ON and counting down..."},
    {"mainmainfrm", "subtitlelabel", "The Kalendrix Software is Y2K Compliant Software!"},
    {"mainmainfrm", "lptportname", "Lpt Port Name"},
    {"mainmainfrm", "lptprintername", "Printer Name"},
    {"nwdatcnvfrm", "okbutton", " Execute the Date Conversion Process. Great for Y2K programming"},
    {"nwdatcnvfrm", "helpbutton", " Help about the Date Conversion Process. Great for Y2K."},
    {"nwdatcnvfrm", "infobutton", " Information on the Kalendrix Software"},
    {"nwdatcnvfrm", "bldexternfilebutton",
     "An easy way of changing a Date Format from outside the program"},
    {"nwdatcnvfrm", "calendarbutton", " Access the OnLine Calendar."},
    {"nwdatcnvfrm", "clearbutton", " Clear all Input and Output fields"},
    {"nwdatcnvfrm", "datcnvchgdate", " Your Changed Output Date.  Great for Y2K programming."},
    {"nwdatcnvfrm", "datcnvdate", " Enter in a Start Date, to be changed."},
    {"nwdatcnvfrm", "dtcvchkf", " Access the External Date Date File."},
    {"nwdatcnvfrm", "exitbackbutton", " Exit back to the previous screen."},
    {"nwdatcnvfrm", "dateformatsbutton", " View the 40 Supported I/O Date Formats."},
    {"genldateinfo", "okbutton",
     " Press the OK Button to retrieve vast amount of Date Information"},
    {"genldateinfo", "textbox1", " Enter in a Date, in any of the 40 supported I/O Date Formats"},
    {"genldateinfo", "leapyrbox", " Returns a Leap Year indicator"},
    {"genldateinfo", "juledateout",
     " Performs Calendar(12/31/1998) to Julian(1998365) Date Conversions"},
    {"genldateinfo", "cdowbox", " Day of Week - In character form"},
    {"genldateinfo", "ndowbox", " Day of Week - In numeric form"},
    {"genldateinfo", "wknobox", " Current Week No. in character form"},
    {"genldateinfo", "nwknobox", " Current Week No. in numeric form"},
    {"genldateinfo", "monbox", " Current Month Name - In character form"},
    {"genldateinfo", "nmonbox", " Current Month indicator - In numeric form"},
    {"genldateinfo", "daynambox", " Current Day No. - In character form"},
    {"genldateinfo", "ndaynambox", " Current Day No. - In numeric form"},
    {"genldateinfo", "holidayname", " Holiday Name Indicator, If option is used"},
    {"genldateinfo", "yrbox", " Current Century - In character form"},
    {"genldateinfo", "nyrbox", " Current Century - In numeric form"},
    {"genldateinfo", "cntrybox", " Current Year - In character form"},
    {"genldateinfo", "ncntrybox", " Current Year - In numeric form"},
    {"genldateinfo", "cntryyrbox", " Current Century/Year - In character form"},
    {"genldateinfo", "ncntryyrbox", " Current Century/Year - In numeric form"},
    {"genldateinfo", "clearbutton", " Clear all Input and Output fields"},
    {"genldateinfo", "calendarbutton", " Access the OnLine Calendar."},
    {"genldateinfo", "dateformatsbutton", " View the 40 Supported I/O Date Formats."},
    {"genldateinfo", "help1button", " Help for the General Date Information"},
    {"genldateinfo", "aboutbutn", " Information on the Kalendrix Software"},
    {"genldateinfo", "exitbackbutton", " Exit back to the previous screen."},
    {"nwdatecalcform", "okbutton", " Perform Date Arithmetic "},
    {"nwdatecalcform", "dtcvstartdate", " Enter in a Start Date "},
    {"nwdatecalcform", "dtcvnumdays",
     " Enter in a No. of Days(+ or -) OR Leave it blank for Output"},
    {"nwdatecalcform", "dtcvenddate", " Enter in an End Date OR Leave it blank for Output"},
    {"nwdatecalcform", "helpbutton", " Help for Date Calculations "},
    {"nwdatecalcform", "clearbutton", " Clear all Input and Output fields"},
    {"nwdatecalcform", "calendarbutton", " Access the OnLine Calendar."},
    {"nwdatecalcform", "dateformatsbutton", " View the 40 Supported I/O Date Formats."},
    {"nwdatecalcform", "infobutton", " Information on the Kalendrix Software"},
    {"nwdatecalcform", "exitbackbutton", " Exit back to the previous screen."},
    {"datlapsfrm", "cmddlc1ok", " Perform the Date Lapse Conversion"},
    {"datlapsfrm", "dlpstrtdate", " Enter in a Start Date - For the Date Lapse Conversion"},
    {"datlapsfrm", "dlpenddate", " Enter in an End Date - For the Date Lapse Conversion"},
    {"datlapsfrm", "dlpnyrs", " The number of Years"},
    {"datlapsfrm", "dlpnmons", " The number of Months"},
    {"datlapsfrm", "dlpnwks", " The number of Weeks"},
    {"datlapsfrm", "dlpndays", " The number of Days"},
    {"datlapsfrm", "cmddlc2_hlp", " Help for the Date Lapse Conversion"},
    {"datlapsfrm", "cmddlc6_clr", " Clear all Input and Output fields"},
    {"datlapsfrm", "cmd5dlc_caldr", " Access the OnLine Calendar."},
    {"datlapsfrm", "cmddlc3_dthlp", " View the 40 Supported I/O Date Formats."},
    {"datlapsfrm", "cmd8dlc_abt", " Information on the Kalendrix Software"},
    {"datlapsfrm", "cmd7dlc_exit", " Exit back to the previous screen."},
    {"nxtwrkdayform", "okbutton", " Execute the Next Working Day Feature."},
    {"nxtwrkdayform", "nextstartday", " Input a Start Date."},
    {"nxtwrkdayform", "nextdayval", " Input a POSITIVE number of days."},
    {"nxtwrkdayform", "holdyfeatchk", "Access the External Data File Feature."},
    {"nxtwrkdayform", "thenextday", " The Computed Output Date."},
    {"nxtwrkdayform", "group:Output", " The Computed Output Date."},
    {"nxtwrkdayform", "olhelpbutton", " Access Help for Next Working Day Feature."},
    {"nxtwrkdayform", "clearbutton", " Clear all fields."},
    {"nxtwrkdayform", "Command1", " Access the OnLine Calendar."},
    {"nxtwrkdayform", "helpbutton", " View the 40 Supported I/O Date Formats."},
    {"nxtwrkdayform", "Aboutbutton", " Information on the Kalendrix Software."},
    {"nxtwrkdayform", "exitout", " Exit Back to the Previous Screen. "},
    {"betweendates", "cmdbok", " Perform the Between Date Comparsion"},
    {"betweendates", "betwdate1", " Input Date #1, in any of the 40 supported I/O Date Formats"},
    {"betweendates", "betwdate2", " Input Date #2, in any of the 40 supported I/O Date Formats"},
    {"betweendates", "betwdate3", " Input Date #3, in any of the 40 supported I/O Date Formats"},
    {"betweendates", "Labeloutput", " Is Date 2 between Dates 1 and 3? "},
    {"betweendates", "cmdbclear", " Clear all Input and Output fields"},
    {"betweendates", "cmdbcaldr", " Access the OnLine Calendar."},
    {"betweendates", "cmdbdthlp", " View the 40 Supported I/O Date Formats."},
    {"betweendates", "cmdbabout", " Information on the Kalendrix Software"},
    {"betweendates", "cmdbexit", " Exit back to the previous screen."},
    {"julcalform", "OKButton1", "Execute a Julian to Calendar OR Calendar to Julian Conversion"},
    {"julcalform", "juliandatein", " Input a Julian Date, such as: 1998365 -> for Dec/31/1998"},
    {"julcalform", "julenormdate", " A Computed Calender Date from a Julian Date"},
    {"julcalform", "caldatein", " Input a Calender Date, such as: Dec/31/1998 -> for 1998365 "},
    {"julcalform", "Juldateout", " A Computed Julian Date from a Calender Date"},
    {"julcalform", "HelpButton2", "Help on Julian to Calendar OR (Calendar to Julian) Conversion"},
    {"julcalform", "clrbutton4", " Clear all Input and Output fields"},
    {"julcalform", "abtbutton3", " Information on the Kalendrix Software"},
    {"julcalform", "exitbutton5", " Exit back to the previous screen."},
    {"slidwindform", "OKButton1", " Press OK to execute the Sliding Window Feature"},
    {"slidwindform", "pivotdate", " Enter in a Pivot Date "},
    {"slidwindform", "sldwndnum", " Enter a Positive or Negative Number of Years. Not Zero(0)!"},
    {"slidwindform", "checkdate", " Enter in a Check Date"},
    {"slidwindform", "answertext", " Output: Type of Sliding Date Window "},
    {"slidwindform", "HelpButton2", " Help about the Sliding Date Window Feature."},
    {"slidwindform", "clrbutton4", " Clear all Input and Output fields"},
    {"slidwindform", "Command1", " Access the OnLine Calendar."},
    {"slidwindform", "abtbutton3", " Information on the Kalendrix Software"},
    {"slidwindform", "exitbutton5", " Exit back to the previous screen."},
    {"datimeretvfrm", "cmddtiok", " Press OK to retrieve your system's current Date and Time Info"},
    {"datimeretvfrm", "todaysdate1", " This is your System's current Date(Today's Date)"},
    {"datimeretvfrm", "todaystime1", " This is your System's current Time(Today's Time)"},
    {"datimeretvfrm", "hourbox", " Hours is presented in character/numeric forms"},
    {"datimeretvfrm", "minbox", " Minutes is presented in character/numeric forms"},
    {"datimeretvfrm", "secbox", " Seconds is presented in character/numeric forms"},
    {"datimeretvfrm", "apmbox", " An AM and PM Indicator"},
    {"datimeretvfrm", "Checkfulltime", " Check box if you want 24 hour Time"},
    {"datimeretvfrm", "cmddti_clear", " Clear all Input and Output fields"},
    {"datimeretvfrm", "cmddti_dthlp", " View the 40 Supported I/O Date Formats."},
    {"datimeretvfrm", "cmddti_about", " Information on the Kalendrix Software"},
    {"datimeretvfrm", "cmddti_exitb", " Exit back to the previous screen."},
    {"afulldateform", "okbutton", " Now Create your own Date Format"},
    {"afulldateform", "afulldatevalue",
     " Enter in a Date, in any of the 40 supported I/O Date Formats"},
    {"afulldateform", "outputbox", " Output for your created Output Date Format."},
    {"afulldateform", "clearbutton", " Clear all Input and Output fields"},
    {"afulldateform", "calendarbutton", " Access the OnLine Calendar."},
    {"afulldateform", "dateformatsbutton", " View the 40 Supported I/O Date Formats."},
    {"afulldateform", "infobutton", " Information on the Kalendrix Software"},
    {"afulldateform", "exitbackbutton", " Exit back to the previous screen."},
    {"frmMain", "cmdOK", " Accept Date as selected."},
    {"frmMain", "cmdCalendar", " Now Access a really flexible Calendar."},
    {"frmMain", "cmdclear", " Clear fields and accept default Date."},
    {"frmMain", "cmdhelp", "Help for 'Get Calendar Information'."},
    {"frmMain", "cmdcancel", " Just Cancel it and forget everything. "},
    {"frmMain", "txtDate", " Enter in your date, or press the 'Calendar' button"},
};

// A screen that counts how often it is told it is closing.
class CountingScreen : public Screen {
  public:
    CountingScreen(Services& services, int& closings)
        : Screen(services, "countingscreen", QStringLiteral("Counting"), nullptr),
          closings_(closings) {
        auto* controls = new QVBoxLayout;
        controls->addWidget(new QLabel(QStringLiteral("Counting")));
        arrange(controls, buttonGroup({{Action::ExitBack, QString()}}));
    }

  protected:
    void closing() override { ++closings_; }

  private:
    int& closings_;
};

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT
    TempHome home_;
    std::unique_ptr<Demo> demo_;
    std::unique_ptr<MainMenu> menu_;
    int closings_ = 0;

    // A main menu past its splash.
    MainMenu* startMenu() {
        menu_->start();
        QWidget* splash = topLevel(QStringLiteral("frmSplash"));
        if (splash == nullptr || menu_->isVisible()) return nullptr;
        // The last splash keeps its key from the windows for a repeat's
        // interval after its release; a press sooner would count as a repeat.
        QTest::qWait(160);
        QTest::keyClick(splash, Qt::Key_Space);
        return QTest::qWaitForWindowExposed(menu_.get()) ? menu_.get() : nullptr;
    }

    void closeBox(QWidget* window) {
        QCloseEvent event;
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }

  private slots:
    void init() {
        demo_ = std::make_unique<Demo>();
        addScreens(demo_->screens);
        demo_->printer = {QStringLiteral("LaserOne"), QStringLiteral("usb://Maker/One")};
        menu_ = std::make_unique<MainMenu>(demo_->services);
    }
    void cleanup() {
        // Whatever a test left open goes without the exit question.
        QList<QPointer<QWidget>> open;
        for (QWidget* screen : demo_->screens.openScreens()) open.prepend(screen);
        for (const QPointer<QWidget>& screen : open) {
            if (screen && screen != menu_.get()) delete screen;
        }
        menu_.reset();
        demo_.reset();
    }

    void theMenuAppearsWhenTheSplashIsClosedByAKey() {
        menu_->start();
        QWidget* splash = topLevel(QStringLiteral("frmSplash"));
        QVERIFY(splash != nullptr);
        QVERIFY(!menu_->isVisible());
        QVERIFY(!demo_->notificationIcon.present());
        QStringList texts;
        for (QLabel* label : splash->findChildren<QLabel*>()) texts.append(label->text());
        for (const char* text :
             {"Kalendrix", "Version 3.4", "Windows 95/98/NT",
              "Year 2000 Compliant Software.  Ready to take your software needs into the Year "
              "2000 and Beyond!",
              "Press any Key to Continue..."}) {
            QVERIFY2(texts.contains(QLatin1String(text)), text);
        }
        QTest::keyClick(splash, Qt::Key_Q);
        QVERIFY(menu_->isVisible());
        QTRY_VERIFY(topLevel(QStringLiteral("frmSplash")) == nullptr);

        QVERIFY(demo_->notificationIcon.present());
        QCOMPARE(demo_->notificationIcon.tip(), QStringLiteral("The Kalendrix Software "));
        QCOMPARE(shownText(child<QLabel>(menu_.get(), QStringLiteral("lptprintername"))),
                 QStringLiteral("LaserOne"));
        QCOMPARE(shownText(child<QLabel>(menu_.get(), QStringLiteral("lptportname"))),
                 QStringLiteral("usb://Maker/One"));
        auto* printing = child<QGroupBox>(menu_.get(), QStringLiteral("Frameprint"));
        QVERIFY(!printing->isVisible());
        QCOMPARE(printing->title(), QStringLiteral("Printing Info"));
        for (QLabel* label : printing->findChildren<QLabel*>())
            QVERIFY(label->isVisibleTo(printing));
        QCOMPARE(statusLineOf(menu_.get()), QString());
        QVERIFY(!child<QLineEdit>(menu_.get(), QStringLiteral("hiddendate"))->isVisible());
        QCOMPARE(menu_->windowTitle(), QStringLiteral("The Kalendrix Software Demo."));
        QCOMPARE(demo_->screens.openScreens(), QList<QWidget*>{menu_.get()});
    }

    void aClickClosesTheSplashToo() {
        menu_->start();
        QWidget* splash = topLevel(QStringLiteral("frmSplash"));
        QVERIFY(splash != nullptr);
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(menu_->isVisible());
    }

    void theExitQuestion_data() {
        QTest::addColumn<bool>("fromCloseBox");
        QTest::addColumn<int>("answer");
        QTest::newRow("Exit button, Yes") << false << int(kAnswerYes);
        QTest::newRow("Exit button, No") << false << int(kAnswerNo);
        QTest::newRow("close box, Yes") << true << int(kAnswerYes);
        QTest::newRow("close box, No") << true << int(kAnswerNo);
    }
    void theExitQuestion() {
        QFETCH(bool, fromCloseBox);
        QFETCH(int, answer);
        QVERIFY(startMenu());
        QSignalSpy ended(menu_.get(), &MainMenu::exitConfirmed);
        demo_->messages.answerNext(answer);
        if (fromCloseBox) {
            closeBox(menu_.get());
        } else {
            click(menu_.get(), QStringLiteral("cmd1exit"));
        }
        QCOMPARE(demo_->messages.shown.size(), 1);
        const ShownMessage& question = demo_->messages.shown[0];
        QCOMPARE(question.owner, QStringLiteral("mainmainfrm"));
        QCOMPARE(question.style, MessageStyle::YesNoQuestion);
        QCOMPARE(question.caption, QStringLiteral(" The Kalendrix Software Demo "));
        QCOMPARE(question.text, QStringLiteral("Are you sure you want to Exit?"));
        const bool yes = answer == kAnswerYes;
        QCOMPARE(ended.size(), yes ? 1 : 0);
        QCOMPARE(menu_->isVisible(), !yes);
        QCOMPARE(demo_->notificationIcon.present(), !yes);
    }

    void yesClosesEveryOtherScreen() {
        QVERIFY(startMenu());
        QDialog* conversion = demo_->open(QStringLiteral("nwdatcnvfrm"), menu_.get());
        QVERIFY(conversion != nullptr);
        demo_->open(QStringLiteral("FormTwo"), conversion);
        QCOMPARE(demo_->screens.openScreens().size(), 3);
        demo_->messages.answerNext(kAnswerYes);
        closeBox(menu_.get());
        QCOMPARE(demo_->screens.openScreens(), QList<QWidget*>());
    }

    void everyMenuButtonOpensItsScreen_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("exit");
        const QString demo = QStringLiteral("The Kalendrix Software Demo.");
        const QString exit = QStringLiteral("exitbackbutton");
        const struct {
            const char* row;
            const char* button;
            const char* screen;
            QString caption;
            QString exit;
        } rows[] = {
            {"conversion", "cmd5_dtcnvt", "nwdatcnvfrm", demo, exit},
            {"lapse", "cmd6_dlc", "datlapsfrm", demo, "cmd7dlc_exit"},
            {"calculation", "cmd7_dccl", "nwdatecalcform", demo, exit},
            {"julian", "cmd8_jtcdx", "julcalform", "The Kalendrix Software Demo", "exitbutton5"},
            {"working day", "cmd2_nwdf", "nxtwrkdayform", demo, "exitout"},
            {"date and time", "cmd3_dtirx", "datimeretvfrm", demo, "cmddti_exitb"},
            {"general", "cmd1_gtix", "genldateinfo", " The Kalendrix Software Demo.", exit},
            {"between", "cmd4_bdcx", "betweendates", demo, "cmdbexit"},
            {"full date", "fulldateformat", "afulldateform",
             "Create your own Date Format.     Output Only.", exit},
            {"window", "adateslidewind", "slidwindform", "A Sliding Date Window Feature",
             "exitbutton5"},
            {"daylight", "daylightcmd", "daylightform", demo, "exitoutcmd"},
            {"easter", "eastercmd", "easterform", demo, "exitoutcmd"},
            {"read me", "cmd3infox", "infoform", "Additional Information", "infoexitbk"},
            {"about", "realaboutcmd", "frmAbout", "About the Kalendrix Software", "cmdOK"},
        };
        for (const auto& row : rows) {
            QTest::newRow(row.row) << QString::fromLatin1(row.button)
                                   << QString::fromLatin1(row.screen) << row.caption << row.exit;
        }
    }
    void everyMenuButtonOpensItsScreen() {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        QFETCH(QString, caption);
        QFETCH(QString, exit);
        QVERIFY(startMenu());
        click(menu_.get(), button);
        auto* opened = qobject_cast<QDialog*>(demo_->screens.find(screen));
        QVERIFY(opened != nullptr);
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->windowTitle(), caption);
        QCOMPARE(opened->windowModality(), Qt::ApplicationModal);
        QCOMPARE(demo_->screens.openScreens(), (QList<QWidget*>{menu_.get(), opened}));
        // Every screen can be left.
        click(opened, exit);
        QCOMPARE(demo_->screens.openScreens(), QList<QWidget*>{menu_.get()});
    }

    // The printer labels are set again when a feature screen closes and after
    // the library's two dialogs, but not after the daylight-saving, Easter and
    // about screens.
    void thePrinterLabelsAreRefreshed_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");  // empty: a library dialog
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("conversion") << "cmd5_dtcnvt"
                                    << "nwdatcnvfrm" << true;
        QTest::newRow("general") << "cmd1_gtix"
                                 << "genldateinfo" << true;
        QTest::newRow("read me") << "cmd3infox"
                                 << "infoform" << true;
        QTest::newRow("daylight") << "daylightcmd"
                                  << "daylightform" << false;
        QTest::newRow("easter") << "eastercmd"
                                << "easterform" << false;
        QTest::newRow("about") << "realaboutcmd"
                               << "frmAbout" << false;
        QTest::newRow("formats dialog") << "CmdDatfmt1"
                                        << "" << true;
        QTest::newRow("info dialog") << "cmd2abt"
                                     << "" << true;
    }
    void thePrinterLabelsAreRefreshed() {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        QFETCH(bool, refreshed);
        QVERIFY(startMenu());
        demo_->printer = {QStringLiteral("LaserTwo"), QString()};
        click(menu_.get(), button);
        if (!screen.isEmpty()) {
            QCOMPARE(shownText(child<QLabel>(menu_.get(), QStringLiteral("lptprintername"))),
                     QStringLiteral("LaserOne"));
            demo_->screens.find(screen)->close();
        }
        QCOMPARE(shownText(child<QLabel>(menu_.get(), QStringLiteral("lptprintername"))),
                 refreshed ? QStringLiteral("LaserTwo") : QStringLiteral("LaserOne"));
        QCOMPARE(shownText(child<QLabel>(menu_.get(), QStringLiteral("lptportname"))),
                 refreshed ? QString() : QStringLiteral("usb://Maker/One"));
    }

    void theLibrarysDialogsAreCalledThroughTheBinding() {
        QVERIFY(startMenu());
        demo_->clearCalls();
        click(menu_.get(), QStringLiteral("CmdDatfmt1"));
        click(menu_.get(), QStringLiteral("cmd2abt"));
        QCOMPARE(demo_->calledFunctions(),
                 (QStringList{QStringLiteral("HelpBox"), QStringLiteral("AboutBox")}));
        // Without a display the library shows nothing and the menu carries on.
        QVERIFY(demo_->messages.shown.isEmpty());
    }

    // Every way of leaving a screen tells it once that it is closing.
    void theClosingHookRunsOnceWhicheverWayAScreenCloses_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit Back") << "exit back";
        QTest::newRow("close box") << "close box";
        QTest::newRow("Escape") << "escape";
    }
    void theClosingHookRunsOnceWhicheverWayAScreenCloses() {
        QFETCH(QString, how);
        demo_->screens.add(QStringLiteral("countingscreen"), [this](Services& services, QWidget*) {
            return new CountingScreen(services, closings_);
        });
        closings_ = 0;
        QDialog* screen = demo_->open(QStringLiteral("countingscreen"));
        QVERIFY(screen != nullptr);
        if (how == QLatin1String("exit back")) {
            click(screen, QStringLiteral("exitbackbutton"));
        } else if (how == QLatin1String("close box")) {
            closeBox(screen);
        } else {
            QTest::keyClick(screen, Qt::Key_Escape);
        }
        QVERIFY(!screen->isVisible());
        QCOMPARE(closings_, 1);
        QVERIFY(demo_->screens.find(QStringLiteral("countingscreen")) == nullptr);
    }

    void aScreenOpenedTwiceStartsFromItsLoadState() {
        QVERIFY(startMenu());
        click(menu_.get(), QStringLiteral("cmd5_dtcnvt"));
        QWidget* first = demo_->screens.find(QStringLiteral("nwdatcnvfrm"));
        type(first, QStringLiteral("datcnvdate"), QStringLiteral("12/25/1998"));
        child<QComboBox>(first, QStringLiteral("fmtcombo"))->setCurrentIndex(15);
        child<QComboBox>(first, QStringLiteral("cntrycombo"))->setCurrentIndex(4);
        click(first, QStringLiteral("okbutton"));
        hover(child<QWidget>(first, QStringLiteral("okbutton")));
        click(first, QStringLiteral("exitbackbutton"));

        click(menu_.get(), QStringLiteral("cmd5_dtcnvt"));
        QWidget* second = demo_->screens.find(QStringLiteral("nwdatcnvfrm"));
        QVERIFY(second != nullptr);
        QCOMPARE(shownText(child<QWidget>(second, QStringLiteral("datcnvdate"))), QString());
        QCOMPARE(shownText(child<QWidget>(second, QStringLiteral("datcnvchgdate"))), QString());
        QCOMPARE(child<QComboBox>(second, QStringLiteral("fmtcombo"))->currentIndex(), 6);
        QCOMPARE(child<QComboBox>(second, QStringLiteral("cntrycombo"))->currentIndex(), 0);
        QCOMPARE(statusLineOf(second), QString());
    }

    void anOpenScreenIsNotLoadedTwice() {
        QDialog* first = demo_->open(QStringLiteral("genldateinfo"));
        QVERIFY(first != nullptr);
        QCOMPARE(demo_->screens.open(QStringLiteral("genldateinfo"), nullptr), first);
        int loaded = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            loaded += widget->objectName() == QLatin1String("genldateinfo") ? 1 : 0;
        }
        QCOMPARE(loaded, 1);
    }

    void everyHintIsShownWhileTheMouseIsOverItsControl() {
        QVERIFY(startMenu());
        // The printing information is hidden; shown here to reach its hints.
        child<QGroupBox>(menu_.get(), QStringLiteral("Frameprint"))->setVisible(true);
        QString current;
        QWidget* screen = nullptr;
        for (const Hint& hint : kHints) {
            const QString screenName = QLatin1String(hint.screen);
            if (screenName != current) {
                if (screen != nullptr && screen != menu_.get()) screen->close();
                screen = screenName == QLatin1String("mainmainfrm")
                             ? static_cast<QWidget*>(menu_.get())
                             : demo_->open(screenName, menu_.get());
                QVERIFY(screen != nullptr);
                current = screenName;
            }
            QWidget* target = control(screen, QLatin1String(hint.control));
            QVERIFY2(target != nullptr, hint.control);
            hover(target, qobject_cast<QGroupBox*>(target) != nullptr);
            QVERIFY2(statusLineOf(screen) == QLatin1String(hint.text),
                     qPrintable(
                         QStringLiteral("%1/%2 shows [%3]")
                             .arg(screenName, QLatin1String(hint.control), statusLineOf(screen))));
        }
    }

    // Over the background, a plain label or the status line itself the status
    // line is empty.
    void theStatusLineClearsOverWhatHasNoHint_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("hinted");
        QTest::addColumn<QString>("plain");  // empty: the background
        QTest::newRow("menu background") << "mainmainfrm"
                                         << "cmd1exit"
                                         << "";
        QTest::newRow("menu title") << "mainmainfrm"
                                    << "cmd1exit"
                                    << "titlelabel";
        QTest::newRow("menu status line") << "mainmainfrm"
                                          << "cmd1exit"
                                          << "acribline";
        QTest::newRow("conversion background") << "nwdatcnvfrm"
                                               << "okbutton"
                                               << "";
        QTest::newRow("conversion group") << "nwdatcnvfrm"
                                          << "okbutton"
                                          << "group:Choose your Button";
        QTest::newRow("information background") << "genldateinfo"
                                                << "okbutton"
                                                << "";
        QTest::newRow("calculation group") << "nwdatecalcform"
                                           << "okbutton"
                                           << "ioFramea";
        QTest::newRow("lapse heading") << "datlapsfrm"
                                       << "cmddlc1ok"
                                       << "";
        QTest::newRow("Julian group") << "julcalform"
                                      << "OKButton1"
                                      << "group:Input";
        QTest::newRow("date and time background") << "datimeretvfrm"
                                                  << "cmddtiok"
                                                  << "";
    }
    void theStatusLineClearsOverWhatHasNoHint() {
        QFETCH(QString, screen);
        QFETCH(QString, hinted);
        QFETCH(QString, plain);
        QVERIFY(startMenu());
        QWidget* window = screen == QLatin1String("mainmainfrm")
                              ? static_cast<QWidget*>(menu_.get())
                              : demo_->open(screen, menu_.get());
        hover(control(window, hinted));
        QVERIFY(!statusLineOf(window).isEmpty());
        QWidget* target = plain.isEmpty() ? window : control(window, plain);
        QVERIFY(target != nullptr);
        hover(target, plain.isEmpty() || qobject_cast<QGroupBox*>(target) != nullptr);
        QCOMPARE(statusLineOf(window), QString());
    }

    void theMenuLabelsOverThePrinterClearToo() {
        QVERIFY(startMenu());
        auto* printing = child<QGroupBox>(menu_.get(), QStringLiteral("Frameprint"));
        printing->setVisible(true);
        for (QLabel* label : printing->findChildren<QLabel*>()) {
            if (!label->objectName().isEmpty()) continue;  // "Lpt Port:" and "Printername: "
            hover(child<QWidget>(menu_.get(), QStringLiteral("cmd1exit")));
            hover(label);
            QVERIFY2(statusLineOf(menu_.get()).isEmpty(), qPrintable(label->text()));
        }
    }

    // Without the library a press says so in one box, naming the places
    // looked in, and nothing more: no message blames the input for it. The
    // screen stays usable.
    void aMissingLibraryLeavesTheScreenUsable_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::newRow("conversion") << "nwdatcnvfrm"
                                    << "datcnvdate"
                                    << "okbutton";
        QTest::newRow("general information") << "genldateinfo"
                                             << "textbox1"
                                             << "okbutton";
        QTest::newRow("lapse") << "datlapsfrm"
                               << "dlpstrtdate"
                               << "cmddlc1ok";
        QTest::newRow("working day") << "nxtwrkdayform"
                                     << "nextstartday"
                                     << "okbutton";
        QTest::newRow("sliding window") << "slidwindform"
                                        << "pivotdate"
                                        << "OKButton1";
        QTest::newRow("easter") << "easterform"
                                << "easterdate"
                                << "gocmd";
    }
    void aMissingLibraryLeavesTheScreenUsable() {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(QString, button);
        Demo missing({QStringLiteral("/nonexistent/libkalcore.so")});
        addScreens(missing.screens);
        reportLibraryProblems(missing.kalcore, missing.messages);
        QDialog* opened = missing.open(screen);
        QVERIFY(opened != nullptr);
        QCoreApplication::processEvents();
        for (int press = 0; press < 2; ++press) {
            missing.messages.shown.clear();
            type(opened, field, QStringLiteral("1998"));
            click(opened, button);
            QCOMPARE(missing.messages.shown.size(), 1);
            QVERIFY(missing.messages.shown[0].text.contains(
                QLatin1String("/nonexistent/libkalcore.so")));
            QCoreApplication::processEvents();
        }
        QVERIFY(opened->isVisible());
        opened->close();
    }

    void withoutAPrintServerThereIsNoPrinter() {
        const PrinterInfo printer = defaultPrinter();
        QCOMPARE(printer.name, QString());
        QCOMPARE(printer.port, QString());
    }

    void thePortIsTheDeviceWithoutCredentials_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("port");
        QTest::newRow("usb") << "usb://Maker/Model?serial=1"
                             << "usb://Maker/Model?serial=1";
        QTest::newRow("parallel") << "parallel:/dev/lp0"
                                  << "parallel:/dev/lp0";
        QTest::newRow("user and password") << "smb://user:secret@host/queue"
                                           << "smb://host/queue";
        QTest::newRow("user only") << "ipp://user@host:631/printers/a"
                                   << "ipp://host:631/printers/a";
        QTest::newRow("at sign in the path") << "lpd://host/queue@x"
                                             << "lpd://host/queue@x";
        QTest::newRow("empty") << ""
                               << "";
    }
    void thePortIsTheDeviceWithoutCredentials() {
        QFETCH(QString, uri);
        QFETCH(QString, port);
        QCOMPARE(portFromDeviceUri(uri), port);
    }
};

KALDATE_TEST_MAIN(ShellTest)
#include "shell_test.moc"
