package hotdog.jvmtest;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermission;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;
import java.util.Set;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;

import javax.imageio.ImageIO;
import javax.tools.JavaCompiler;
import javax.tools.ToolProvider;

import com.common.android.analyticscenter.AnalyticsCenterJni;
import com.common.android.jni.STSystemFunction;
import com.pinewoodgames.android_tinkerfeast.AppActivity;

/**
 * Drives the native bridge inside a real Java VM and checks every call that reaches the Java
 * side and every value that comes back. Prints one line per failed check and a summary; exits
 * with status 1 when anything failed.
 */
public final class BridgeTest {
    private static int checks = 0;
    private static final List<String> failures = new ArrayList<>();
    private static String section = "";

    private static void check(boolean ok, String what) {
        checks++;
        if (!ok) {
            failures.add(section + ": " + what);
            System.out.println("FAIL " + section + ": " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
              what + ": expected <" + expected + "> but got <" + actual + ">");
    }

    private static List<String> log() { return Arrays.asList(Native.takeLog()); }

    private static List<String> jniLines(List<String> log) {
        return log.stream().filter(l -> l.startsWith("jni: ")).map(l -> l.substring(5)).collect(Collectors.toList());
    }

    private static void clear() {
        Native.takeLog();
        STSystemFunction.takeCalls();
    }

    // One void operation: the native operation, its texts, the call that must reach Java when
    // registered (null: none), the line logged when unregistered (null: none), and the line the
    // facade writes to the engine's log in both cases (null: none).
    private static final class Op {
        final String op, a, b, c, javaCall, failure, engineLine;

        Op(String op, String a, String b, String c, String javaCall, String failure, String engineLine) {
            this.op = op; this.a = a; this.b = b; this.c = c;
            this.javaCall = javaCall; this.failure = failure; this.engineLine = engineLine;
        }
    }

    private static final String ALERT = " Your hot dog image has been saved to Photo!";
    private static final String UNICODE = "Grüße 🌭 \u00e9t\u00e9";

    private static final Op[] OPS = {
        new Op("facade.sendEmail", "Subject", UNICODE, null, "sendMailByIntent(Subject|" + UNICODE + ")",
               "SystemFunctionManager::sendEmail() failed!", null),
        new Op("facade.popAlertDialog", ALERT, null, null, "popAlertDialog(" + ALERT + ")",
               "SystemFunctionManager::popAlertDialog() failed!", null),
        new Op("manager.makeToast", "toast", null, null, "makeToast(toast)",
               "SystemFunctionManager::makeToast() failed!", null),
        new Op("facade.makeToast", "toast", null, null, null, null, null),
        new Op("facade.showMoreGame", null, null, null, "showMoreGame()",
               "SystemFunctionManager::showMoreGame() failed!", null),
        new Op("facade.showPrivacy", null, null, null, null, null, null),
        new Op("facade.showNewsBlast0", null, null, null, "newsBlast()",
               "SystemFunctionManager::doNewsBlast() failed!", "showNewsBlast"),
        new Op("facade.showNewsBlast1", null, null, null, "newsBlast()",
               "SystemFunctionManager::doNewsBlast() failed!", "showNewsBlast"),
        new Op("facade.endAnalytics", null, null, null, null, null, null),
        new Op("facade.refreshDCIM", "/storage/hot dog/17.jpg", null, null, "refreshDCIM(/storage/hot dog/17.jpg)",
               "SystemFunctionManager::refreshDCIM() failed!", "refreshDCIM"),
        new Op("facade.rating", null, null, null, "rating()", "SystemFunctionManager::rating() failed!", null),
        new Op("facade.go2MarketDetail", "com.example.game", null, null, "go2MarketDetail(com.example.game)",
               "SystemFunctionManager::Go2MarketDetail() failed!", null),
        new Op("facade.contactUs", null, null, null, "contactUs()", "SystemFunctionManager::ContactUs() failed!", null),
        new Op("facade.sendEmailAndAssetPic", "S", "B", "pics/a.png", "sendEmailAndAssetPic(S|B|pics/a.png)",
               "SystemFunctionManager::sendEmailAndAssetPic() failed!", null),
        new Op("facade.sendEmailAndFilePic", "S", "", "/data/f.png", "sendEmailAndFilePic(S||/data/f.png)",
               "SystemFunctionManager::sendEmailAndFilePic() failed!", null),
        new Op("facade.rateUs", null, null, null, "rating()", "SystemFunctionManager::rateUs() failed!", null),
        new Op("manager.dismissRateUs", null, null, null, null, null, null),
        new Op("manager.endSession", null, null, null, "endSession()", "SystemFunctionManager::endSession() failed!",
               null),
    };

    private static void runOps(boolean registered) {
        for (Op op : OPS) {
            clear();
            try {
                Native.call(op.op, op.a, op.b, op.c);
            } catch (Throwable t) {
                check(false, op.op + " let an exception through to Java: " + t);
            }
            List<String> calls = STSystemFunction.takeCalls();
            List<String> log = log();
            List<String> jni = jniLines(log);
            if (registered) {
                checkEquals(op.javaCall == null ? List.of() : List.of(op.javaCall), calls, op.op + " calls");
                checkEquals(List.of(), jni, op.op + " bridge log");
            } else {
                checkEquals(List.of(), calls, op.op + " calls while unregistered");
                checkEquals(op.failure == null ? List.of() : List.of(op.failure), jni, op.op + " failure line");
            }
            if (op.engineLine != null) check(log.contains("engine: " + op.engineLine), op.op + " logs " + op.engineLine);
        }
    }

    private static void checkDefaults(String when) {
        clear();
        checkEquals("", Native.sdCardPath(), when + ": getSDCardPath");
        checkEquals(true, Native.networkAvailable(), when + ": checkNetworkAvailable");
        checkEquals(true, Native.tablet(), when + ": isTablet");
        checkEquals(0.0f, Native.densityScale(), when + ": densityScale");
        checkEquals(List.of(), STSystemFunction.takeCalls(), when + ": no calls reach Java");
        checkEquals(List.of("SystemFunctionManager::getSdCardPath() failed!",
                            "SystemFunctionManager::checkNetworkAvailable() failed!",
                            "SystemFunctionManager::isTabletAvailable() failed!",
                            "SystemFunctionManager::densityScale() failed!"),
                    jniLines(log()), when + ": failure lines of the queries");
    }

    private static void checkValues() {
        Object[][] cases = {
            // path from Java, network, tablet, density, path expected back
            {"/storage/emulated/0/Äpfel 🌭", true, false, 1.5f, "/storage/emulated/0/Äpfel 🌭"},
            {"/mnt/sdcard", false, true, 2.75f, "/mnt/sdcard"},
            {null, true, true, 0.75f, ""},
        };
        for (Object[] c : cases) {
            STSystemFunction.sdCardPath = (String) c[0];
            STSystemFunction.networkAvailable = (Boolean) c[1];
            STSystemFunction.tablet = (Boolean) c[2];
            STSystemFunction.density = (Float) c[3];
            clear();
            String what = "values " + Arrays.toString(c);
            checkEquals(c[4], Native.sdCardPath(), what + ": getSDCardPath");
            checkEquals(c[1], Native.networkAvailable(), what + ": checkNetworkAvailable");
            checkEquals(c[2], Native.tablet(), what + ": isTablet");
            checkEquals(c[3], Native.densityScale(), what + ": densityScale");
            checkEquals(List.of("getSdCardPath()", "checkNetworkAvailable()", "isTabletAvailable()", "densityScale()"),
                        STSystemFunction.takeCalls(), what + ": calls");
            checkEquals(List.of(), jniLines(log()), what + ": bridge log");
        }
    }

    // The 17 looked-up methods in order: source of the method in a generated class, and the
    // message logged when it is missing. The rate-us handle (14) is rating again, so a class
    // lacking rating already fails at 6.
    private static final String[][] METHODS = {
        {"public void sendMailByIntent(String a, String b) { r(\"sendMailByIntent\"); }", "get Method SendEmail id Failed!"},
        {"public void popAlertDialog(String a) { r(\"popAlertDialog\"); }", "get Method popAlertDialog id Failed!"},
        {"public void makeToast(String a) { r(\"makeToast\"); }", "get Method makeToast id Failed!"},
        {"public void showMoreGame() { r(\"showMoreGame\"); }", "get Method ShowMoreGame id Failed!"},
        {"public void go2MarketDetail(String a) { r(\"go2MarketDetail\"); }", "get MethodGo2MarketDetail id Failed!"},
        {"public void rating() { r(\"rating\"); }", "get MethodRating id Failed!"},
        {"public void contactUs() { r(\"contactUs\"); }", "get MethodContactUs id Failed!"},
        {"public void sendEmailAndAssetPic(String a, String b, String c) { r(\"sendEmailAndAssetPic\"); }",
         "get MethodSendEmailAndAssetPic id Failed!"},
        {"public void sendEmailAndFilePic(String a, String b, String c) { r(\"sendEmailAndFilePic\"); }",
         "get MethodSendEmailAndFilePic id Failed!"},
        {"public String getSdCardPath() { r(\"getSdCardPath\"); return \"/x\"; }", "get MethodGetSdCardPath id Failed!"},
        {"public boolean checkNetworkAvailable() { r(\"checkNetworkAvailable\"); return true; }",
         "get MethodCheckNetworkAvailable id Failed!"},
        {"public boolean isTabletAvailable() { r(\"isTabletAvailable\"); return true; }",
         "get MethodIsTableAvailable id Failed!"},
        {"public float densityScale() { r(\"densityScale\"); return 1f; }", "get MethodDensityScale id Failed!"},
        {null, "get MethodRateUs id Failed!"},
        {"public void newsBlast() { r(\"newsBlast\"); }", "get MethodNewsBlast id Failed!"},
        {"public void endSession() { r(\"endSession\"); }", "get MethodEndSession id Failed!"},
        {"public void refreshDCIM(String a) { r(\"refreshDCIM\"); }", "get MethodRefreshDCIM id Failed!"},
    };

    private static final class Variant {
        final String name, source, expectedMessage;

        Variant(String name, String source, String expectedMessage) {
            this.name = name; this.source = source; this.expectedMessage = expectedMessage;
        }
    }

    private static Variant variant(String name, Set<Integer> missing, String replacement, int replaced, int expected) {
        StringBuilder src = new StringBuilder("package variant;\npublic class " + name + " {\n"
            + "  static void r(String m) { com.common.android.jni.STSystemFunction.record(\"variant.\" + m); }\n");
        for (int i = 0; i < METHODS.length; i++) {
            if (METHODS[i][0] == null || missing.contains(i)) continue;
            src.append("  ").append(i == replaced ? replacement : METHODS[i][0]).append('\n');
        }
        src.append("}\n");
        return new Variant(name, src.toString(), METHODS[expected][1]);
    }

    private static List<Object> loadVariants(List<Variant> variants, Path dir) throws Exception {
        Path src = Files.createDirectories(dir.resolve("src/variant"));
        Path out = Files.createDirectories(dir.resolve("classes"));
        List<String> args = new ArrayList<>(List.of("-d", out.toString(), "-cp", System.getProperty("java.class.path")));
        for (Variant v : variants) {
            Path file = src.resolve(v.name + ".java");
            Files.writeString(file, v.source);
            args.add(file.toString());
        }
        JavaCompiler javac = ToolProvider.getSystemJavaCompiler();
        if (javac == null || javac.run(null, null, null, args.toArray(new String[0])) != 0) {
            throw new IllegalStateException("cannot compile the test classes that lack methods");
        }
        java.net.URLClassLoader loader = new java.net.URLClassLoader(
            new java.net.URL[] {out.toUri().toURL()}, BridgeTest.class.getClassLoader());
        List<Object> objects = new ArrayList<>();
        for (Variant v : variants) objects.add(loader.loadClass("variant." + v.name).getDeclaredConstructor().newInstance());
        return objects;
    }

    private static void checkIncompleteRegistration(STSystemFunction good, Path tmp) throws Exception {
        List<Variant> variants = new ArrayList<>();
        for (int i = 0; i < METHODS.length; i++) {
            if (METHODS[i][0] == null) continue;
            variants.add(variant("Lacks" + (i + 1), Set.of(i), null, -1, i));
        }
        // Registration stops at the first missing method: the later one is not reported.
        variants.add(variant("LacksGo2MarketDetailAndDensityScale", Set.of(4, 12), null, -1, 4));
        // A method with the right name and the wrong signature is missing too.
        variants.add(variant("DensityScaleAsDouble", Set.of(), "public double densityScale() { return 1; }", 12, 12));
        List<Object> objects = loadVariants(variants, tmp.resolve("variants"));

        for (int i = 0; i < variants.size(); i++) {
            Variant v = variants.get(i);
            section = "registration with " + v.name;
            good.register();  // a working registration first: a failed one must not leave it usable
            clear();
            try {
                Native.register(objects.get(i));
            } catch (Throwable t) {
                check(false, "registration let an exception through to Java: " + t);
            }
            checkEquals(List.of("Java_com_common_android_jni_STSystemFunction_nativeInit",
                                "bool SystemFunctionManager::init(JNIEnv*, jobject)", v.expectedMessage),
                        jniLines(log()), "log of the registration");
            Native.call("facade.showMoreGame", null, null, null);
            Native.call("facade.popAlertDialog", "after", null, null);
            checkEquals(List.of(), STSystemFunction.takeCalls(), "no call reaches either object");
            checkEquals(List.of("SystemFunctionManager::showMoreGame() failed!",
                                "SystemFunctionManager::popAlertDialog() failed!"),
                        jniLines(log()), "later calls fail with their lines");
        }

        section = "registration with an object of no such class";
        Object[][] others = {{new Object(), METHODS[0][1]}, {null, "get STSystemFunction class Failed!"}};
        for (Object[] other : others) {
            clear();
            Native.register(other[0]);
            checkEquals(List.of("Java_com_common_android_jni_STSystemFunction_nativeInit",
                                "bool SystemFunctionManager::init(JNIEnv*, jobject)", other[1]),
                        jniLines(log()), "log of registering " + other[0]);
            Native.call("facade.rating", null, null, null);
            checkEquals(List.of("SystemFunctionManager::rating() failed!"), jniLines(log()), "later call fails");
        }
    }

    // --- album -----------------------------------------------------------------------------

    private static final Pattern ALBUM_NAME = Pattern.compile("[0-9]+\\.jpg");

    private static List<Path> listFolder(Path folder) throws IOException {
        if (!Files.isDirectory(folder)) return List.of();
        try (Stream<Path> s = Files.list(folder)) {
            return s.sorted().collect(Collectors.toList());
        }
    }

    /** Checks that file is a JPEG of the test picture: red left half, blue right half. */
    private static void checkTestPicture(Path file, int width, int height) throws IOException {
        byte[] bytes = Files.readAllBytes(file);
        check(bytes.length > 3 && (bytes[0] & 0xFF) == 0xFF && (bytes[1] & 0xFF) == 0xD8 && (bytes[2] & 0xFF) == 0xFF,
              file + " starts with the JPEG marker");
        BufferedImage image = ImageIO.read(file.toFile());
        check(image != null, file + " decodes as a picture");
        if (image == null) return;
        checkEquals(width + "x" + height, image.getWidth() + "x" + image.getHeight(), file + " size");
        int left = image.getRGB(width / 4, height / 2), right = image.getRGB(3 * width / 4, height / 2);
        check(((left >> 16) & 0xFF) > 180 && (left & 0xFF) < 70, file + " is red on the left: " + Integer.toHexString(left));
        check((right & 0xFF) > 180 && ((right >> 16) & 0xFF) < 70, file + " is blue on the right: " + Integer.toHexString(right));
    }

    private static void checkAlbum(Path tmp) throws Exception {
        Path storage = Files.createDirectories(tmp.resolve("external storage"));
        Path album = storage.resolve("hot dog");
        STSystemFunction.sdCardPath = storage.toString();
        int oldMask = Native.setUmask(022);
        try {
            section = "saveToAlbum";
            clear();
            long before = System.currentTimeMillis();
            checkEquals(1, Native.saveToAlbum(64, 48, "hot dog"), "callback answers true, once");
            long after = System.currentTimeMillis();
            List<Path> files = listFolder(album);
            checkEquals(1, files.size(), "one file in " + album + ": " + files);
            if (files.size() == 1) {
                Path file = files.get(0);
                String name = file.getFileName().toString();
                check(ALBUM_NAME.matcher(name).matches(), "name is milliseconds + .jpg: " + name);
                long ms = Long.parseLong(name.substring(0, name.length() - 4));
                check(ms >= before && ms <= after, "name is the time of the save: " + ms + " in " + before + ".." + after);
                checkTestPicture(file, 64, 48);
                checkEquals(List.of("getSdCardPath()", "refreshDCIM(" + file + ")"), STSystemFunction.takeCalls(),
                            "calls that reach Java");
            }
            Set<PosixFilePermission> perms = Files.getPosixFilePermissions(album);
            check(!perms.contains(PosixFilePermission.OTHERS_WRITE) && !perms.contains(PosixFilePermission.GROUP_WRITE),
                  "album folder made under the umask (022): " + perms);

            section = "two saves in one millisecond";
            for (Path f : listFolder(album)) Files.delete(f);
            long pinned = 1700000000123L;
            Native.pinClock(pinned);
            clear();
            checkEquals(1, Native.saveToAlbum(32, 16, "hot dog"), "first save");
            checkEquals(1, Native.saveToAlbum(40, 20, "hot dog"), "second save");
            Path first = album.resolve(pinned + ".jpg"), second = album.resolve((pinned + 1) + ".jpg");
            checkEquals(List.of(first, second), listFolder(album), "files");
            if (Files.exists(first)) checkTestPicture(first, 32, 16);
            if (Files.exists(second)) checkTestPicture(second, 40, 20);
            checkEquals(List.of("getSdCardPath()", "refreshDCIM(" + first + ")", "getSdCardPath()", "refreshDCIM(" + second + ")"),
                        STSystemFunction.takeCalls(), "each save indexes its own file");

            section = "saveToAlbum with a picture that cannot be written";
            clear();
            checkEquals(0, Native.saveToAlbum(0, 0, "hot dog"), "callback answers false, once");
            checkEquals(List.of(first, second), listFolder(album), "no file, not even an empty one, is left");
            checkEquals(List.of("getSdCardPath()", "refreshDCIM(" + album.resolve((pinned + 2) + ".jpg") + ")"),
                        STSystemFunction.takeCalls(), "calls that reach Java");
            Native.pinClock(0);

            section = "saveToAlbum when the album folder cannot be made";
            Path file = Files.writeString(tmp.resolve("a plain file"), "x");
            Path[] badStorage = {tmp.resolve("no such parent").resolve("storage"), file};
            for (Path bad : badStorage) {
                STSystemFunction.sdCardPath = bad.toString();
                clear();
                checkEquals(0, Native.saveToAlbum(8, 8, "hot dog"), "callback answers false for " + bad);
                check(!Files.exists(tmp.resolve("no such parent")), "the storage folder's parent is not made");
                List<String> calls = STSystemFunction.takeCalls();
                check(calls.size() == 2 && calls.get(1).startsWith("refreshDCIM(" + bad.resolve("hot dog") + "/"),
                      "the host is still asked to index the path: " + calls);
            }
            checkEquals("x", Files.readString(file), "the plain file is untouched");
        } finally {
            Native.setUmask(oldMask);
            Native.pinClock(0);
        }
    }

    private static void deleteTree(Path root) throws IOException {
        if (!Files.exists(root)) return;
        try (Stream<Path> s = Files.walk(root)) {
            for (Path p : s.sorted(Comparator.reverseOrder()).collect(Collectors.toList())) Files.deleteIfExists(p);
        }
    }

    private static void runAll(Path tmp) throws Exception {
        section = "before registration";
        runOps(false);
        checkDefaults("before registration");
        Path rootAlbum = Path.of("/hot dog");
        boolean rootAlbumBefore = Files.exists(rootAlbum);
        clear();
        checkEquals(0, Native.saveToAlbum(8, 8, "hot dog"), "saveToAlbum answers false");
        check(rootAlbumBefore || !Files.exists(rootAlbum), "nothing is made at the root of the file system");
        checkEquals(List.of(), STSystemFunction.takeCalls(), "saveToAlbum: no calls reach Java");
        clear();
        Native.call("analytics.endSession", null, null, null);
        checkEquals(List.of(), STSystemFunction.takeCalls(), "analytics endSession before its registration");

        section = "registration";
        STSystemFunction good = new STSystemFunction();
        clear();
        good.register();
        checkEquals(List.of("Java_com_common_android_jni_STSystemFunction_nativeInit",
                            "bool SystemFunctionManager::init(JNIEnv*, jobject)"),
                    jniLines(log()), "log of a complete registration");

        section = "calls after registration";
        runOps(true);
        section = "values that come back";
        checkValues();

        section = "a call from a thread the VM does not know";
        for (int round = 1; round <= 2; round++) {
            clear();
            STSystemFunction.lastThreadName = "";
            Native.callFromNewThread("facade.popAlertDialog", "from thread " + round);
            checkEquals(List.of("popAlertDialog(from thread " + round + ")"), STSystemFunction.takeCalls(), "call " + round);
            checkEquals("NativeThread", STSystemFunction.lastThreadName, "name of the attached thread " + round);
        }

        section = "a Java method that throws";
        clear();
        STSystemFunction.throwNext = true;
        try {
            Native.call("facade.showMoreGame", null, null, null);
            STSystemFunction.throwNext = true;
            checkEquals("", Native.sdCardPath(), "getSDCardPath gives empty text when Java throws");
        } catch (Throwable t) {
            check(false, "the exception reached Java through the native call: " + t);
        }
        check(jniLines(log()).contains("SystemFunctionManager::showMoreGame(): the Java method threw"), "the throw is logged");
        Native.call("facade.contactUs", null, null, null);
        checkEquals(List.of("showMoreGame()", "getSdCardPath()", "contactUs()"), STSystemFunction.takeCalls(),
                    "the bridge keeps working");

        section = "getDisplayRotation";
        for (int rotation : new int[] {3, 0, 1}) {
            AppActivity.rotation = rotation;
            checkEquals(rotation, Native.displayRotation(), "rotation");
        }

        section = "analytics";
        new AnalyticsCenterJni().register();
        clear();
        Native.call("facade.endAnalytics", null, null, null);
        checkEquals(List.of(), STSystemFunction.takeCalls(), "endAnalytics has no effect of its own");
        Native.call("analytics.endSession", null, null, null);
        checkEquals(List.of("analytics.endSession()"), STSystemFunction.takeCalls(), "Analytics::endSession");

        checkAlbum(tmp);

        checkIncompleteRegistration(good, tmp);

        section = "after nativeDestroy";
        good.register();
        good.unregister();
        runOps(false);
        checkDefaults("after nativeDestroy");
        section = "registration again after nativeDestroy";
        good.register();
        clear();
        Native.call("facade.showMoreGame", null, null, null);
        checkEquals(List.of("showMoreGame()"), STSystemFunction.takeCalls(), "calls reach Java again");
    }

    public static void main(String[] args) throws Exception {
        Native.takeLog();  // loads the library, as the activity does before it registers
        Path tmp = Files.createTempDirectory("hotdog-jvm-bridge");
        try {
            if (args.length > 0 && args[0].equals("--without-activity")) {
                // Run with a class path that lacks the activity class.
                section = "getDisplayRotation without the activity class";
                new STSystemFunction().register();
                clear();
                checkEquals(-1, Native.displayRotation(), "rotation");
                check(jniLines(log()).stream().anyMatch(l -> l.contains("AppActivity")), "the missing class is logged");
            } else {
                runAll(tmp);
            }
        } catch (Throwable t) {
            t.printStackTrace(System.out);
            failures.add(section + ": stopped by " + t);
        } finally {
            deleteTree(tmp);
        }
        if (failures.isEmpty()) {
            System.out.println("jvm bridge test: PASS (" + checks + " checks)");
        } else {
            System.out.println("jvm bridge test: FAIL (" + failures.size() + " of " + checks + " checks failed)");
            for (String f : failures) System.out.println("  " + f);
        }
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
