/*
 * Issues a new web PIN for the member whose code the member screen shows. It checks that the code
 * belongs to a member on file, draws a random PIN, stores it through a WebPinStore opened on the
 * data folder's PIN file, and shows it once through Feedback. Each failure is reported through
 * feedback.attention and gives an empty result.
 */
#include "members/webpinissuer.h"

#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"
#include "store/webpinstore.h"

QString WebPinIssuer::issue(DataSet& data, Feedback& feedback, const QString& codeText)
{
    const int code = Conversions::wholeNumber(codeText);
    MemberRecord member;
    // Zero and negative codes, the guest code, and codes findByCode returns 0 for are all refused.
    if (code <= 0 || code == Conversions::GuestCode || data.members().findByCode(code, &member) == 0) {
        feedback.attention(QStringLiteral("Save or pick a member first: web PINs are for members on file."));
        return QString();
    }
    const QString pin = WebPinStore::randomPin();
    WebPinStore store(data.dataPath(QLatin1String(WebPinStore::FileName)));
    // An empty PIN from randomPin is reported as a device I/O error, whatever setPin returned.
    if (const int error = store.setPin(code, pin); pin.isEmpty() || error != FileError::None) {
        feedback.attention(FileError::describe(pin.isEmpty() ? FileError::DeviceIo : error));
        return QString();
    }
    feedback.message(QStringLiteral("New web PIN of %1 %2 (member %3): %4\n\nHand it to the member now: it is not "
                                    "shown again. The member signs in with the member number and this PIN.")
                         .arg(member.FirstName.trimmed(), member.LastName.trimmed())
                         .arg(code)
                         .arg(pin),
                     QStringLiteral("Web PIN"), Feedback::Icon::Information);
    return pin;
}
