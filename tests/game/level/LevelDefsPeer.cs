// Peer for the level-file interoperability test: the platform's own BinaryFormatter
// writes and reads clLevelDefs graphs, described in a plain text form.
//   write TEXT OUT   builds the levels described in TEXT and serialises them to OUT
//   read IN          deserialises IN and prints it in the text form
//   stats IN         deserialises IN and counts its patterns and elements, as `levels stats` does
// Text form, one line each: "P" opens a pattern, "N" a pattern whose list is null,
// "E type id px py pz rx ry rz behavior delayRun move rotate scale jump" adds an element.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public class clBaseDefs
{
    [Serializable]
    public struct stVector3
    {
        public float pX;
        public float pY;
        public float pZ;
        public stVector3(float aX, float aY, float aZ) { pX = aX; pY = aY; pZ = aZ; }
    }

    [Serializable]
    public struct stElementEntry
    {
        public int pType;
        public int pID;
        public stVector3 pPosition;
        public stVector3 pRotation;
        public int pBehavior;
        public float pDelayRun;
        public int pMoveCtrl;
        public int pRotateCtrl;
        public int pScaleCtrl;
        public int pJumpCtrl;
    }

    [Serializable]
    public struct stPatternEntry
    {
        public List<stElementEntry> pElement;
    }
}

[Serializable]
public class clLevelDefs
{
    public List<clBaseDefs.stPatternEntry> pPattern = new List<clBaseDefs.stPatternEntry>();
}

public static class LevelDefsPeer
{
    static readonly CultureInfo Inv = CultureInfo.InvariantCulture;

    static float F(string s) { return float.Parse(s, NumberStyles.Float, Inv); }
    static int I(string s) { return int.Parse(s, Inv); }
    static string S(float f) { return f.ToString("R", Inv); }

    static clLevelDefs Parse(string path)
    {
        var defs = new clLevelDefs();
        foreach (var raw in File.ReadAllLines(path))
        {
            var t = raw.Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries);
            if (t.Length == 0) continue;
            if (t[0] == "P")
            {
                var p = new clBaseDefs.stPatternEntry();
                p.pElement = new List<clBaseDefs.stElementEntry>();
                defs.pPattern.Add(p);
            }
            else if (t[0] == "N")
            {
                defs.pPattern.Add(new clBaseDefs.stPatternEntry());
            }
            else if (t[0] == "E")
            {
                var e = new clBaseDefs.stElementEntry();
                e.pType = I(t[1]); e.pID = I(t[2]);
                e.pPosition = new clBaseDefs.stVector3(F(t[3]), F(t[4]), F(t[5]));
                e.pRotation = new clBaseDefs.stVector3(F(t[6]), F(t[7]), F(t[8]));
                e.pBehavior = I(t[9]); e.pDelayRun = F(t[10]);
                e.pMoveCtrl = I(t[11]); e.pRotateCtrl = I(t[12]);
                e.pScaleCtrl = I(t[13]); e.pJumpCtrl = I(t[14]);
                defs.pPattern[defs.pPattern.Count - 1].pElement.Add(e);
            }
        }
        return defs;
    }

    static void Print(clLevelDefs defs)
    {
        var o = Console.Out;
        foreach (var p in defs.pPattern)
        {
            if (p.pElement == null) { o.WriteLine("N"); continue; }
            o.WriteLine("P");
            foreach (var e in p.pElement)
                o.WriteLine(string.Join(" ", new[] {
                    "E", e.pType.ToString(Inv), e.pID.ToString(Inv),
                    S(e.pPosition.pX), S(e.pPosition.pY), S(e.pPosition.pZ),
                    S(e.pRotation.pX), S(e.pRotation.pY), S(e.pRotation.pZ),
                    e.pBehavior.ToString(Inv), S(e.pDelayRun),
                    e.pMoveCtrl.ToString(Inv), e.pRotateCtrl.ToString(Inv),
                    e.pScaleCtrl.ToString(Inv), e.pJumpCtrl.ToString(Inv) }));
        }
    }

    public static int Main(string[] args)
    {
        try
        {
            var bf = new BinaryFormatter();
            if (args.Length == 3 && args[0] == "write")
            {
                using (var f = File.Create(args[2])) bf.Serialize(f, Parse(args[1]));
                return 0;
            }
            if (args.Length == 2 && args[0] == "read")
            {
                using (var f = File.OpenRead(args[1])) Print((clLevelDefs)bf.Deserialize(f));
                return 0;
            }
            if (args.Length == 2 && args[0] == "stats")
            {
                var watch = System.Diagnostics.Stopwatch.StartNew();
                clLevelDefs defs;
                using (var f = File.OpenRead(args[1])) defs = (clLevelDefs)bf.Deserialize(f);
                watch.Stop();
                long total = 0;
                foreach (var p in defs.pPattern) if (p.pElement != null) total += p.pElement.Count;
                Console.WriteLine(string.Format(Inv, "{0} patterns, {1} elements, read in {2:F3} ms",
                                                defs.pPattern.Count, total, watch.Elapsed.TotalMilliseconds));
                return 0;
            }
            Console.Error.WriteLine("usage: LevelDefsPeer write TEXT OUT | read IN | stats IN");
            return 2;
        }
        catch (Exception ex)
        {
            Console.Error.WriteLine("LevelDefsPeer: " + ex);
            return 1;
        }
    }
}
