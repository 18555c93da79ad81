#!/usr/bin/python3
"""A mail server for the mail tests: listens on 127.0.0.1 at a free port, prints that port on its
first line, and appends one JSON line per message received to the file named on the command line:
the HELO name, the envelope, the raw message and what Python's email parser reads from it.
It stops when its standard input closes.

Options: --starttls CERT KEY offers STARTTLS and takes nothing else before it; --tls CERT KEY speaks
TLS from the start; --login USER:PASSWORD offers AUTH (PLAIN and LOGIN, or LOGIN only with
--login-only) and takes mail only from a client signed in with that pair; --slow STEP SECONDS waits
that long before each reply to STEP: RCPT, DATA (the reply to the command) or MESSAGE (the reply to
the message's end, which is recorded before the wait)."""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import logging
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


class RecordingSMTP(SMTP):
    def __init__(self, handler, delays, **options):
        super().__init__(handler, **options)
        self.delays = delays

    async def smtp_DATA(self, arg):
        await asyncio.sleep(self.delays.get('DATA', 0))
        await super().smtp_DATA(arg)

    # Every RCPT argument is taken as it came, so the test sees exactly what the client sent, even
    # text that is no valid address.
    async def smtp_RCPT(self, arg):
        await asyncio.sleep(self.delays.get('RCPT', 0))
        if not self.envelope.mail_from:
            await self.push('503 Error: need MAIL command')
            return
        # An address with "refused" in it is one the server does not take.
        if 'refused' in arg:
            await self.push('550 no such user')
            return
        self.envelope.rcpt_tos.append(arg)
        await self.push('250 OK')


class Recorder:
    def __init__(self, path, delays):
        self.path = path
        self.delays = delays

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content
        message = email.message_from_bytes(raw)
        parts = []
        if message.is_multipart():
            for part in message.get_payload():
                parts.append({
                    'content_type': part.get_content_type(),
                    'payload': part.get_payload(),
                    'decoded': base64.b64encode(part.get_payload(decode=True) or b'').decode('ascii'),
                    'filename': part.get_filename(),
                    'content_id': part.get('Content-ID'),
                })
        # Read again as a mail program of today reads it: encoded words decoded, text parts as Unicode.
        modern = email.message_from_bytes(raw, policy=email.policy.default)
        texts = [part.get_content() for part in modern.walk() if part.get_content_maintype() == 'text']
        sender = modern['From'].addresses[0] if modern['From'] and modern['From'].addresses else None
        record = {
            'subject': str(modern['Subject']) if modern['Subject'] is not None else None,
            'from_name': sender.display_name if sender else None,
            'from_address': sender.addr_spec if sender else None,
            'to_groups': [[group.display_name, [a.addr_spec for a in group.addresses]]
                          for group in (modern['To'].groups if modern['To'] else [])],
            'texts': texts,
            'longest_line': max(len(line) for line in raw.split(b'\r\n')),
            'helo': session.host_name,
            'tls': server.transport.get_extra_info('ssl_object') is not None,
            'login': session.auth_data,
            'mail_from': envelope.mail_from,
            'rcpt': envelope.rcpt_tos,
            'raw': raw.decode('latin-1'),
            'content_type': message.get_content_type(),
            'type_param': message.get_param('type'),
            'boundary': message.get_boundary(),
            'headers': [[name, value] for name, value in message.items()],
            'parts': parts,
            'defects': [type(defect).__name__ for defect in message.defects],
        }
        with open(self.path, 'a', encoding='utf-8') as out:
            out.write(json.dumps(record) + '\n')
        await asyncio.sleep(self.delays.get('MESSAGE', 0))
        return '250 OK'


def tls_context(files):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(files[0], files[1])
    return context


def authenticator(expected):
    user, password = expected.split(':', 1)

    def check(server, session, envelope, mechanism, auth_data):
        right = auth_data.login == user.encode() and auth_data.password == password.encode()
        # Not handled here: the server itself answers 535 to a wrong pair.
        return AuthResult(success=right, handled=False, auth_data=user if right else None)
    return check


async def main(arguments):
    loop = asyncio.get_running_loop()
    delays = {step.upper(): float(seconds) for step, seconds in arguments.slow or []}
    recorder = Recorder(arguments.path, delays)
    options = {'hostname': 'recorder'}
    if arguments.starttls:
        options.update(tls_context=tls_context(arguments.starttls), require_starttls=True)
    if arguments.tls:
        # The connection is secure from the start, which the server cannot see for itself; its warning
        # about sign-in without TLS does not apply.
        options.update(auth_require_tls=False)
        warnings.filterwarnings('ignore', message='Requiring AUTH while not requiring TLS')
        logging.getLogger('mail.log').setLevel(logging.ERROR)
    if arguments.login:
        options.update(authenticator=authenticator(arguments.login), auth_required=True)
        if arguments.login_only:
            options.update(auth_exclude_mechanism=['PLAIN'])
    secure = tls_context(arguments.tls) if arguments.tls else None
    server = await loop.create_server(lambda: RecordingSMTP(recorder, delays, **options), '127.0.0.1', 0, ssl=secure)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()
    await server.wait_closed()


if __name__ == '__main__':
    parser = argparse.ArgumentParser()
    parser.add_argument('path')
    parser.add_argument('--starttls', nargs=2, metavar=('CERT', 'KEY'))
    parser.add_argument('--tls', nargs=2, metavar=('CERT', 'KEY'))
    parser.add_argument('--login', metavar='USER:PASSWORD')
    parser.add_argument('--login-only', action='store_true')
    parser.add_argument('--slow', nargs=2, action='append', metavar=('STEP', 'SECONDS'))
    asyncio.run(main(parser.parse_args()))
