// The About box and the status bar's website link.
#include "windows/about/About.h"
#include "windows/about/Link.h"
#include "windows/main/StatusBar.h"
#include "windows/main/Unit1.h"

namespace tq::windows {

void TForm1::AboutMohrscircleforplanestress1Click() {
  if (AboutBox != nullptr) return;
  // Destroyed and forgotten however the showing ends.
  struct Forget {
    ~Forget() {
      delete AboutBox;
      AboutBox = nullptr;
    }
  } forget;
  AboutBox = new TAboutBox(services_.urls, this);
  AboutBox->exec();
}

void TForm1::rzfldsts2Click() { services_.urls.Open(WebsiteUrl()); }

void TForm1::rzfldsts2MouseMove() { ShowLinkHover(rzfldsts2); }

void TForm1::rzfldsts2MouseLeave() { ShowLinkNormal(rzfldsts2); }

}  // namespace tq::windows
