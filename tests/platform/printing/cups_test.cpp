// Printing on an installed printer: a private CUPS server of the test's own (its folder, its
// socket, one queue whose device is a file), found by the printer layer through Qt, receives a
// job whose output poppler's tools read back. Skipped, saying why, only where cupsd cannot start.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <string>

#include "relva/print/printer.h"

using namespace relva::print;

namespace {

// Runs a private cupsd for the length of the test program, prints a two-page job on its one queue
// and reads back the file that the queue's device writes. The global environment writes the
// server's configuration, starts it and waits for its socket before it sets CUPS_SERVER and
// creates the application. A step that fails leaves its reason in why_, and the test turns that
// into a skip before it touches the printer layer. The job is finished by another process, so the
// test polls the server's log before it opens the output.
const char* kQueue = "relva_prueba";

// Gives back standard output whatever the exit code. A tool that cannot start and one that runs
// past 60 seconds both give "", so callers judge by the text they look for.
std::string RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput().toStdString();
}

bool WriteText(const QString& path, const QString& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// The filter line says that application/pdf goes in at cost 0 through the program at the given
// absolute path. The imageable area leaves 595 - 577 = 18 points at the sides and 842 - 806 = 36
// at top and bottom of the A4 sheet.
QString Ppd(const QString& filter) {
  return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n*PCFileName: \"RELVA.PPD\"\n*Manufacturer: \"Relva\"\n*Product: \"(Relva)\"\n"
         "*ModelName: \"Relva prueba\"\n*ShortNickName: \"Relva prueba\"\n*NickName: \"Relva prueba\"\n"
         "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
         "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
         "*cupsFilter: \"application/pdf 0 " +
         filter +
         "\"\n"
         "*OpenUI *PageSize/Media Size: PickOne\n*DefaultPageSize: A4\n"
         "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
         "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: A4\n"
         "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
         "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 36 577 806\"\n"
         "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n";
}

// The server: started before the application, so that the CUPS library and Qt's print support
// know no other; stopped after it.
class CupsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!dir_.isValid()) {
      why_ = "no temporary folder";
      return;
    }
    const QString d = dir_.path();
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "out", "ppd", "bin"}) QDir(d).mkpath(sub);
    // The scheduler may hand work to its unprivileged user when it runs as root.
    for (const char* sub : {"tmp", "out"})
      QFile::setPermissions(d + "/" + sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadOther | QFileDevice::WriteOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                               QFileDevice::WriteGroup | QFileDevice::ExeGroup);
    // Other users get execute permission alone on the folder itself: they can reach a path inside
    // it that they know, such as out/job.prn, but cannot list it.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ExeGroup | QFileDevice::ExeOther);
    socket_ = d + "/cups.sock";
    output_ = d + "/out/job.prn";
    // The chain stops at the first file that cannot be written. FileDevice Yes is what makes cupsd
    // accept a file: device for the queue. A filter gets the job's file as its sixth argument, or
    // no sixth argument when the data comes on standard input; "${6:--}" then becomes "-", which
    // cat reads as standard input.
    const bool files =
        WriteText(d + "/cups-files.conf",
                  "ServerRoot " + d + "\nStateDir " + d + "/state\nCacheDir " + d + "/cache\nRequestRoot " + d +
                      "/spool\nTempDir " + d + "/tmp\nErrorLog " + d + "/log/error_log\nAccessLog " + d +
                      "/log/access_log\nPageLog " + d + "/log/page_log\nPrintcap " + d +
                      "/printcap\nFileDevice Yes\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n") &&
        WriteText(d + "/cupsd.conf", "Listen " + socket_ +
                                         "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n") &&
        WriteText(d + "/printers.conf", QString("<Printer ") + kQueue + ">\nInfo Impresora de prueba\nDeviceURI file://" +
                                            output_ + "\nState Idle\nAccepting Yes\nShared No\n</Printer>\n") &&
        // An A4 printer that takes PDF; its one filter passes the job on unchanged to the file, as
        // the server writes a file device only through a filter.
        WriteText(d + "/ppd/" + kQueue + ".ppd", Ppd(d + "/bin/copiar")) &&
        WriteText(d + "/bin/copiar", "#!/bin/sh\nexec cat \"${6:--}\"\n");
    if (!files) {
      why_ = "cannot write its configuration";
      return;
    }
    // cupsd refuses to run programs that other users could write, so the filter and its folder
    // carry no write permission for group or others, but must stay readable and executable for the
    // user the filter runs as.
    const auto rx = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QFile::setPermissions(d + "/bin", rx);
    QFile::setPermissions(d + "/bin/copiar", rx);
    const QString cupsd = QFileInfo::exists("/usr/sbin/cupsd") ? "/usr/sbin/cupsd" : "cupsd";
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // With -f the server stays in the foreground, so server_ remains the real daemon: its state
    // shows an early death, and TearDown can stop it.
    server_.start(cupsd, {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
    if (!server_.waitForStarted(10000)) {
      why_ = "cupsd cannot be run (" + server_.errorString().toStdString() + "; tools/install-deps installs cups-daemon)";
      return;
    }
    // A started process does not listen yet; the socket file is the sign that it does. The loop
    // also ends when the server dies or after 15 seconds, so the socket is looked for once more
    // afterwards.
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(socket_) && server_.state() == QProcess::Running && t.elapsed() < 15000) QThread::msleep(50);
    if (!QFileInfo::exists(socket_)) {
      QFile log(d + "/log/error_log");
      log.open(QIODevice::ReadOnly);
      why_ = "cupsd did not start: " + server_.readAll().toStdString() + log.readAll().right(2000).toStdString();
      server_.kill();
      server_.waitForFinished(5000);
      return;
    }
    // Only this server, and no settings of the user's.
    setenv("CUPS_SERVER", socket_.toUtf8().constData(), 1);
    setenv("HOME", d.toUtf8().constData(), 1);
    setenv("RELVA_PRINT_DIR", (d + "/pdf").toUtf8().constData(), 1);
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

  // Also runs after a SetUp that gave up early: app_ is then empty and server_ not running, and
  // both steps do nothing.
  void TearDown() override {
    app_.reset();
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      if (!server_.waitForFinished(10000)) {
        server_.kill();
        server_.waitForFinished(5000);
      }
    }
  }

  const std::string& why() const { return why_; }
  const QString& output() const { return output_; }
  // Reads the whole log again at each call and gives an empty string while there is none, so it
  // can be polled from the start.
  QString log() const {
    QFile f(dir_.path() + "/log/error_log");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

 private:
  // Declared first and so destroyed last: the folder is removed after the QProcess working in it
  // is gone.
  QTemporaryDir dir_;
  QProcess server_;
  QString socket_, output_;
  std::string why_;
  // QGuiApplication keeps references to argc and argv, so they are members that outlive app_
  // rather than locals of SetUp.
  int argc_ = 1;
  char name_[32] = "test_platform_printing_cups";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

// GoogleTest owns and deletes the environment; this pointer just gives the test access to it.
// Registration happens during static initialisation, before the tests run.
CupsEnvironment* const kCups = static_cast<CupsEnvironment*>(::testing::AddGlobalTestEnvironment(new CupsEnvironment));

}  // namespace

TEST(Cups, AJobOnAnInstalledPrinterReachesItsDevice) {
  if (!kCups->why().empty()) GTEST_SKIP() << "no private print server: " << kCups->why();

  // The installed queue comes first, the PDF printer after it.
  const std::vector<PrinterInfo> printers = Printers();
  ASSERT_GE(printers.size(), 2u);
  EXPECT_EQ(printers.front().DeviceName, kQueue);
  EXPECT_EQ(printers.back().DeviceName, "PDF");
  ASSERT_TRUE(SetCurrentPrinter("  RELVA_Prueba "));
  EXPECT_EQ(Printer().DeviceName(), kQueue);

  PrinterObject& p = Printer();
  p.setJobName("Listado de errores");
  p.setFontName("Courier New");
  p.setFontSize(10);
  ASSERT_TRUE(p.Print("Declarante 11111111H: IBÁÑEZ MUÑOZ"));
  ASSERT_TRUE(p.Print("Importe total: 1.234,56"));
  ASSERT_TRUE(p.NewPage());
  ASSERT_TRUE(p.Print("Segunda hoja"));
  ASSERT_TRUE(p.EndDoc()) << p.LastError();
  EXPECT_TRUE(LastPdfPath().empty());  // nothing went to the PDF printer

  // The server writes the job to the device file when it runs it, and then logs it done.
  QElapsedTimer t;
  // The awaited line is logged at level info, so the wait depends on the LogLevel in cupsd.conf;
  // with a stricter level it would last the full 60 seconds and fail.
  t.start();
  while (!kCups->log().contains("Job completed.") && t.elapsed() < 60000) QThread::msleep(100);
  ASSERT_TRUE(kCups->log().contains("Job completed.")) << "the server's log:\n" << kCups->log().toStdString();
  const QString info = QString::fromStdString(RunTool("pdfinfo", {kCups->output()}));
  EXPECT_TRUE(info.contains(QRegularExpression(R"(Title:\s+Listado de errores\n)"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+2\n)"))) << info.toStdString();
  // Takes 595 or 595.3 by 842 or 842.1, but not 841.89, and needs pdfinfo to recognise the size as
  // A4.
  EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 842(\.\d+)? pts \(A4\))")))
      << info.toStdString();
  const std::string one = RunTool("pdftotext", {"-layout", "-f", "1", "-l", "1", kCups->output(), "-"});
  EXPECT_NE(one.find("Declarante 11111111H: IBÁÑEZ MUÑOZ"), std::string::npos) << one;
  EXPECT_NE(one.find("Importe total: 1.234,56"), std::string::npos) << one;
  const std::string two = RunTool("pdftotext", {"-layout", "-f", "2", "-l", "2", kCups->output(), "-"});
  EXPECT_NE(two.find("Segunda hoja"), std::string::npos) << two;
}
