#!/usr/bin/env python3
"""A member books and cancels from a phone: headless Chromium, driven by Selenium, against a real
linkstar-web on a data folder that a workstation shares. Run by ctest as web_browser.

usage: browser_booking.py <linkstar-web> <helper_webclub> [screenshot.png]
"""
import datetime
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.common.exceptions import StaleElementReferenceException, WebDriverException
from selenium.webdriver.support.ui import WebDriverWait

WEB, HELPER = sys.argv[1], sys.argv[2]
DRIVER = None
SCREENSHOT = sys.argv[3] if len(sys.argv) > 3 else None


def check(condition, what):
    if not condition:
        raise AssertionError(what + (("\n" + DRIVER.page_source) if DRIVER else ""))


def booking_records(folder):
    """(member code, date code, tee time, players, status) of every record of resbook.txt."""
    with open(os.path.join(folder, "resbook.txt"), "rb") as f:
        data = f.read()
    check(len(data) % 166 == 0, "resbook.txt holds whole 166-byte records")
    records = []
    for at in range(0, len(data), 166):
        code, _, date, time, players = struct.unpack_from("<hhihh", data, at)
        records.append((code, date, time, players, data[at + 41:at + 42]))
    return records


def date_code(day):
    return day.year * 420 + day.month * 32 + day.day


def browser():
    options = webdriver.ChromeOptions()
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", "--user-data-dir=" + tempfile.mkdtemp(prefix="chromium-")):
        options.add_argument(flag)
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    service = Service(executable_path=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(options=options, service=service)
    driver.set_window_size(390, 844)  # a phone held upright
    driver.set_page_load_timeout(30)
    return driver


def follow(driver, element):
    """Clicks a link or button and waits until the next page has replaced this one."""
    page = driver.find_element(By.TAG_NAME, "html")
    element.click()

    def replaced(_):
        try:
            page.is_enabled()
            return False
        except StaleElementReferenceException:
            return True
        except WebDriverException as error:
            # Chromium may also say so while the old document is being swapped out.
            if "does not belong to the document" in str(error):
                return True
            raise

    WebDriverWait(driver, 20).until(replaced)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.readyState") == "complete")


def sign_in(driver, base, member, pin):
    driver.get(base + "/signin")
    driver.find_element(By.ID, "member").send_keys(member)
    driver.find_element(By.ID, "pin").send_keys(pin)
    follow(driver, driver.find_element(By.CSS_SELECTOR, "form[action='/signin'] button"))


def main():
    club = tempfile.mkdtemp(prefix="webclub-")
    web_folder = os.path.join(club, "web")
    os.mkdir(web_folder)
    subprocess.run([HELPER, "create", club], check=True)
    server = subprocess.Popen([WEB, "--port", "0", "--club-folder", club], cwd=web_folder,
                              stdout=subprocess.PIPE, text=True)
    driver = None
    try:
        first = server.stdout.readline()
        found = re.search(r"at (http://127\.0\.0\.1:\d+)/", first)
        check(found, "the service prints its address: " + first)
        base = found.group(1)
        driver = browser()
        global DRIVER
        DRIVER = driver
        check(driver.execute_script("return window.innerWidth") <= 390, "a phone-sized window")

        sign_in(driver, base, "101", "4711")
        check("Signed in: JOHN SMITH" in driver.page_source, "signed in")
        check(driver.find_element(By.CSS_SELECTOR, "a[aria-current='date']").text.startswith(
            datetime.date.today().strftime("%A")), "today is marked")

        day = datetime.date.today() + datetime.timedelta(days=2)
        follow(driver, driver.find_element(By.CSS_SELECTOR, "a[href='/day/%s']" % day.isoformat()))
        check(driver.find_element(By.TAG_NAME, "h1").text == day.strftime("%A, %b %d, %Y"), "the day's sheet")
        follow(driver, driver.find_element(By.CSS_SELECTOR, "a[href='/book?date=%s&time=09:00']" % day.isoformat()))
        driver.find_element(By.CSS_SELECTOR, "#players option[value='3']").click()
        driver.find_element(By.CSS_SELECTOR, "#carts option[value='1']").click()
        driver.find_element(By.ID, "p2").send_keys("brown")
        driver.find_element(By.ID, "p3").send_keys("green")
        follow(driver, driver.find_element(By.CSS_SELECTOR, "form[action='/book'] button"))
        check("Booked: " in driver.page_source, "the booking is confirmed")
        if SCREENSHOT:
            driver.save_screenshot(SCREENSHOT)

        records = booking_records(club)
        check(records == [(101, date_code(day), 540, 3, b" ")], "resbook.txt: %r" % records)
        sheet = subprocess.run([HELPER, "sheet", club, day.isoformat()], check=True, capture_output=True,
                               text=True).stdout
        check(sheet == "09:00 3 SMITH JOHN BROWN GREEN\n", "a workstation's sheet shows it: %r" % sheet)

        follow(driver, driver.find_element(By.LINK_TEXT, "My bookings"))
        follow(driver, driver.find_element(By.PARTIAL_LINK_TEXT, "Cancel"))
        check("Cancel your tee time on" in driver.page_source, "cancel asks first")
        check(booking_records(club)[0][4] == b" ", "asking changes nothing")
        follow(driver, driver.find_element(By.CSS_SELECTOR, "form[action='/cancel'] button"))
        check("You have no coming tee times." in driver.page_source, "cancelled")
        check(booking_records(club)[0][4] == b"C", "resbook.txt marks it cancelled")

        follow(driver, driver.find_element(By.CSS_SELECTOR, "form[action='/signout'] button"))
        check(driver.current_url.endswith("/signin"), "signed out")
        for attempt in range(5):
            sign_in(driver, base, "101", "0000")
        check("locked for 15 minutes" in driver.page_source, "five wrong PINs lock the number")
        sign_in(driver, base, "101", "4711")
        check("locked for 15 minutes" in driver.page_source, "even the right PIN waits now")
        sign_in(driver, base, "102", "2468")
        check("Signed in: MARY JONES" in driver.page_source, "another number is not locked")
    finally:
        if driver:
            driver.quit()
        server.terminate()
        server.wait(10)
        shutil.rmtree(club, ignore_errors=True)
    print("browser test passed")


if __name__ == "__main__":
    main()
