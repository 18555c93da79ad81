#pragma once

#include <QString>

class DataSet;
class Feedback;

// Gives a member a new web PIN at the counter: six random digits, stored only as a hash and shown
// once, for staff to hand to the member.
namespace WebPinIssuer {
// The member is the one whose code the member screen shows. The PIN issued, or empty when none was.
QString issue(DataSet& data, Feedback& feedback, const QString& codeText);
} // namespace WebPinIssuer
